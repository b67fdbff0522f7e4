/*
 * Converts text to code page 437 and fits it to rows or lines, and prepares short quotes and
 * lowered words. The checking functions append what they find to the caller's `problems` and still
 * return the whole text, so one pass can gather several mistakes. A problem carries the offset
 * that `offsetOf` gives for an index into the text's bytes.
 */
#include "platform/file_text.hpp"

#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// Foreign characters are left out of the returned text; each one leaves a problem instead.
std::string inCodePage437(const FileText& text, TextEncoding encoding, std::vector<FileProblem>& problems) {
    PcText pc = toCodePage437(text.bytes, encoding);
    for (const ForeignCharacter& foreign : pc.foreign)
        problems.push_back({text.offsetOf(foreign.index), foreignCharacterLine(foreign)});
    return std::move(pc.text);
}

std::string rowsLine(std::string_view name, std::size_t rows, std::size_t fit) {
    return std::string(name) + " is " + std::to_string(rows) + " rows long; " + std::to_string(fit) + " fit";
}

}  // namespace

std::string checkedText(const FileText& text, std::string_view name, const std::vector<FieldRow>& rows,
                        TextEncoding encoding, std::vector<FileProblem>& problems) {
    const std::string pc = inCodePage437(text, encoding, problems);
    LaidOutText laid = layOutInRows(pc, rows);
    // Trailing blanks and line breaks add nothing to `laid.rows`, which counts up to the last row
    // holding a word. `rows` must not be empty, as `rows.front()` is read below.
    if (laid.rows > static_cast<int>(rows.size())) {
        std::string why;
        if (rows.size() > 1)
            why = rowsLine(name, static_cast<std::size_t>(laid.rows), rows.size());
        else if (pc.find('\n') != std::string::npos)
            why = std::string(name) + " has one row: it can hold no line break";
        else
            why = std::string(name) + " is " + std::to_string(pc.size()) + " characters long; " +
                  std::to_string(rows.front().room) + " fit";
        problems.push_back({text.offsetOf(0), why});
    }
    return std::move(laid.text);
}

std::vector<std::string> checkedLines(const FileText& text, std::string_view name, int width, int lineCount,
                                      TextEncoding encoding, std::vector<FileProblem>& problems) {
    // Lines past `lineCount` are reported but still returned, so the caller may get more than it
    // asked for.
    std::vector<std::string> lines = layOutInLines(inCodePage437(text, encoding, problems), width);
    if (static_cast<int>(lines.size()) > lineCount)
        problems.push_back({text.offsetOf(0), rowsLine(name, lines.size(), static_cast<std::size_t>(lineCount))});
    return lines;
}

std::string quotedText(const FileText& text, TextEncoding encoding, std::size_t length) {
    // Foreign characters vanish from the quote without a problem being recorded.
    std::string pc = toCodePage437(text.bytes, encoding).text;
    for (char& c : pc)
        if (c == '\n') c = ' ';
    std::string shown = cp437ToUtf8(pc);
    const std::size_t first = shown.find_first_not_of(" \t\n");
    shown = first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(" \t\n") - first + 1);
    // Counted in characters: a UTF-8 sequence is one.
    std::size_t characters = 0;
    // Continuation bytes are skipped, so the cut falls between characters. With `length` 3, "abcd"
    // reaches a count of 4 at its last letter and gives "abc...": the dots come on top of
    // `length`.
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if ((static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) continue;
        if (++characters > length) return shown.substr(0, at) + "...";
    }
    return shown;
}

std::string lowerTrimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::string out(text.substr(first, text.find_last_not_of(" \t") - first + 1));
    // Only A to Z change; other bytes stay as they are, whatever the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace pc
