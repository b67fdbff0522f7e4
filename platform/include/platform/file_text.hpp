#pragma once
// A text of a file of the player's, for its place on the screen: in the PC's character set,
// laid out in the place's rows, and what is wrong with it told at its place in the file.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_problems.hpp"
#include "platform/player_text.hpp"
#include "platform/row_layout.hpp"

namespace pc {

struct FileText {
    std::string bytes;  // as the file holds it, in its encoding (a CSV field's quotes undone)
    // Where byte `index` of `bytes` stands in the file.
    std::function<std::size_t(std::size_t index)> offsetOf;
};

// The text laid out in `rows` (row_layout.hpp). What is wrong goes to `problems`, the text's
// `name` ("the question", "option b") in the words: a character the set lacks, at its place;
// "NAME is 3 rows long; 2 fit" or, for a place of one row, "NAME is 70 characters long; 67
// fit" and "NAME has one row: it can hold no line break", at the text's start.
std::string checkedText(const FileText& text, std::string_view name, const std::vector<FieldRow>& rows,
                        TextEncoding encoding, std::vector<FileProblem>& problems);

// The same for a place of `lineCount` separate lines of `width` characters: the lines, as
// many as the text needs.
std::vector<std::string> checkedLines(const FileText& text, std::string_view name, int width, int lineCount,
                                      TextEncoding encoding, std::vector<FileProblem>& problems);

// The text as the player wrote it, for quoting in a problem's words: trimmed of blanks, in
// UTF-8, cut short after `length` characters with "...".
std::string quotedText(const FileText& text, TextEncoding encoding, std::size_t length = 20);

// `text` without the blanks around it, in lower case (ASCII letters): an answer's letter as
// the player may have typed it ("B ").
std::string lowerTrimmed(std::string_view text);

}  // namespace pc
