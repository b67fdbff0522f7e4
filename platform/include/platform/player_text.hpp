#pragma once
// Text a player wrote in a file of their own (a quiz file), turned into the PC's character set
// (code page 437): in UTF-8 when the file is valid UTF-8, else in the Latin-1 of spreadsheets
// (Windows' form of it, whose quotes and dashes sit at 128 to 159). A character the set lacks
// is told with the nearest it has, where one is near enough, so the author can write that.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class TextEncoding { utf8, latin1 };

// UTF-8 when the whole of `bytes` is valid UTF-8 (plain ASCII is), Latin-1 otherwise.
TextEncoding encodingOf(std::string_view bytes);

// A character of the text that code page 437 has not.
struct ForeignCharacter {
    std::size_t index = 0;  // where in the text it stood, in bytes of the text given
    char32_t codePoint = 0;
    std::string nearest;  // what the set has that comes nearest ("a" for "ā"); empty if nothing
};

// What is wrong with it, for the author: "'ā' is not in the PC's character set; 'a' is the
// nearest it has".
std::string foreignCharacterLine(const ForeignCharacter& character);

struct PcText {
    std::string text;  // in code page 437; a foreign character is left out
    std::vector<ForeignCharacter> foreign;
};

// `bytes` in code page 437. A line end (LF, CR LF or a CR alone) comes out as LF; a tab counts
// as foreign, with a blank for the nearest; the other control characters are foreign with
// nothing near, and so are the characters the set has only at control codes (¶, §, ☺ ...).
PcText toCodePage437(std::string_view bytes, TextEncoding encoding);

// A place in a file, as an editor shows it: the line and the character on it, from 1. A
// character is a byte in Latin-1 and a whole sequence in UTF-8; a byte-order mark is none.
struct TextPlace {
    int line = 1;
    int column = 1;
};
TextPlace placeOf(std::string_view bytes, std::size_t offset, TextEncoding encoding);

}  // namespace pc
