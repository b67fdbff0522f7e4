/*
 * Stores expected screens as readable text files and checks the screens that tests see against
 * them. A page is formatted line by line into a file and parsed back strictly, so a damaged file
 * yields a message naming the place instead of a page. The two match functions first ask the
 * rebaseline mode whether to write: if so, the seen page replaces the file; if not, the file is
 * read, parsed and compared, and the list of differences becomes the test's failure text.
 * Formatter and parser of a page kind share headings and layout and have to change together.
 */
#include "golden_pages.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/code_page_437.hpp"

namespace golden {

namespace {

// Character 0 shows as a blank on the screen; in the file it needs a sign of its own, or it
// would read back as character 32.
constexpr char32_t nulSign = U'\u2400';

// parseText undoes this by testing for the sign before it asks for a code page 437 character, so a
// different sign has to suit both places.
std::string utf8Of(std::uint8_t code) { return code == 0 ? pc::utf8Of(nulSign) : pc::utf8Of(pc::cp437ToUnicode(code)); }

// The code points of a UTF-8 text; nullopt when it is not UTF-8.
std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xE2 shifted right by 4 is 14, so three
        // bytes. A continuation byte (0x80 to 0xBF) in this place matches no case and gives 0,
        // which is refused below, as is a sequence that runs past the end of the text.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        // The mask drops the length bits of the first byte and each later byte adds six bits. For
        // E2 90 80: 0xE2 & 0x0F is 2, then 0x90, then 0x2400, the sign for character 0.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Only the low eight bits count, and the result has two digits even for small values: 10 gives
// "0A". The parsers rely on that fixed width to find a cell by its position.
std::string hex2(int value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// Takes either case, though hex2 writes capitals, so a golden edited by hand still reads: "1f"
// gives 1 * 16 + 15 = 31. The callers check the line's length first, so two characters arrive here
// and the value fits a byte.
std::optional<std::uint8_t> parseHex2(std::string_view two) {
    int value = 0;
    for (char c : two) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

// The lines of a file, with a cursor and failures that name the line.
class Lines {
public:
    // A newline ends a line rather than starting another, so "a\nb\n" and "a\nb" both give two
    // lines, and an empty text gives none. The lines are views into `text`, which has to outlive
    // this object.
    explicit Lines(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            lines_.emplace_back(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    // The next line; nullopt at the end of the file.
    std::optional<std::string_view> next() {
        if (at_ >= lines_.size()) return std::nullopt;
        // Stepping on after the take leaves `at_` equal to the taken line's number counted from 1,
        // which is what fault() prints.
        return lines_[at_++];
    }
    // "line N: what" for the line just taken.
    std::string fault(const std::string& what) const { return "line " + std::to_string(at_) + ": " + what; }
    // Compares only the start of the line, so the page name and the explanation after a heading
    // may differ without harm. The line is used up even when it does not match; callers give up at
    // that point.
    bool expectHeading(std::string_view start, std::string& why) {
        const auto line = next();
        if (line && line->substr(0, start.size()) == start) return true;
        why = line ? fault("expected a line starting \"" + std::string(start) + "\"")
                   : "the file ends before \"" + std::string(start) + "\"";
        return false;
    }

private:
    std::vector<std::string_view> lines_;
    std::size_t at_ = 0;
};

// `ok` tells only whether the file could be opened. An empty file therefore counts as read, and it
// is the parser that refuses it, for want of its first heading.
std::string readWhole(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside its place under a temporary name and renamed, so that a golden is never
// left half written, and two tests rewriting the same one at once leave one whole copy.
std::string writeGolden(const fs::path& file, const std::string& text) {
    // Returns an empty text on success, otherwise the reason. An error in making the folder is not
    // looked at here, because opening the temporary file then fails and is reported below.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // The process id keeps two test processes from writing into the same temporary file. It sits
    // in the golden's own folder because a rename cannot cross file systems.
    const fs::path temporary = file.string() + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // Closing before the test matters: buffered text may reach the disk only now, so a full
        // disk can show up as late as this.
        out.close();
        if (!out) return "cannot write " + temporary.string();
    }
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return "cannot rename it to " + file.string();
    }
    return {};
}

std::string quotedCell(const support::Cell& cell) {
    std::string out = "'";
    out += utf8Of(cell.ch);
    out += "' in ";
    out += hex2(cell.attr);
    return out;
}

// Used for the file and for the failure report alike. The bars make blanks at the end of a row
// visible and let the parser notice when an editor has stripped them.
std::string rowText(const TextPage& page, int row) {
    std::string out = "|";
    for (int column = 1; column <= TextPage::columns; ++column) out += utf8Of(page.at(row, column).ch);
    return out + "|";
}

std::string missingGolden(const fs::path& file, const std::string& why) {
    return "golden page " + file.string() + " " + why +
           "\n  PCQUIZ_REBASELINE=missing writes it (and only the goldens that are missing) from what the "
           "program shows; review it before committing";
}

}  // namespace

// The three heading lines have to keep the beginnings that parseText expects: "golden page: ",
// "text" and "attributes". Characters and attributes stand in separate blocks so that the text can
// be read as it looks on the screen.
std::string formatText(const TextPage& page, std::string_view name) {
    std::string out = "golden page: " + std::string(name) + " (80 x 25 text screen)\n";
    out += "text: a row a line between bars, code page 437 shown as Unicode\n";
    for (int row = 1; row <= TextPage::rows; ++row) out += rowText(page, row) + "\n";
    out += "attributes: a row a line, two hex digits a cell (background and foreground)\n";
    for (int row = 1; row <= TextPage::rows; ++row) {
        for (int column = 1; column <= TextPage::columns; ++column) out += hex2(page.at(row, column).attr);
        out += "\n";
    }
    return out;
}

std::optional<TextPage> parseText(std::string_view file, std::string& why) {
    Lines lines(file);
    TextPage page;
    if (!lines.expectHeading("golden page: ", why) || !lines.expectHeading("text", why)) return std::nullopt;
    for (int row = 1; row <= TextPage::rows; ++row) {
        const auto line = lines.next();
        // The comma expression fills `why` and then returns nullopt; the other refusals in the
        // parsers use the same form. The row named is the last one that was there, so 0 means
        // none.
        if (!line) return why = "the text ends at row " + std::to_string(row - 1) + " of 25", std::nullopt;
        const auto codes = codePoints(*line);
        if (!codes) return why = lines.fault("not UTF-8"), std::nullopt;
        // Counts code points, not bytes, since many characters take two or three bytes in UTF-8.
        // The size is tested first, so front() and back() are not reached on an empty line.
        if (codes->size() != TextPage::columns + 2 || codes->front() != U'|' || codes->back() != U'|')
            return why = lines.fault("expected 80 characters between bars"), std::nullopt;
        for (int column = 1; column <= TextPage::columns; ++column) {
            // The bar is at index 0, so the column number, counted from 1, is the index as it
            // stands.
            const char32_t code = (*codes)[static_cast<std::size_t>(column)];
            const int ch = code == nulSign ? 0 : pc::unicodeToCp437(code);
            if (ch < 0)
                return why = lines.fault("column " + std::to_string(column) + " is no code page 437 character"),
                       std::nullopt;
            page.at(row, column).ch = static_cast<std::uint8_t>(ch);
        }
    }
    if (!lines.expectHeading("attributes", why)) return std::nullopt;
    for (int row = 1; row <= TextPage::rows; ++row) {
        const auto line = lines.next();
        if (!line) return why = "the attributes end at row " + std::to_string(row - 1) + " of 25", std::nullopt;
        if (line->size() != 2 * TextPage::columns) return why = lines.fault("expected 160 hex digits"), std::nullopt;
        for (int column = 1; column <= TextPage::columns; ++column) {
            // Two digits a cell with columns counted from 1: column 3 is read from offsets 4 and
            // 5.
            const auto attr = parseHex2(line->substr(static_cast<std::size_t>(2 * (column - 1)), 2));
            if (!attr)
                return why = lines.fault("column " + std::to_string(column) + " is not two hex digits"), std::nullopt;
            page.at(row, column).attr = *attr;
        }
    }
    // An empty line after the last row is let through, while one with text is refused.
    if (const auto extra = lines.next(); extra && !extra->empty())
        return why = lines.fault("more than the page"), std::nullopt;
    return page;
}

std::string formatPixels(const PixelPage& page, std::string_view name) {
    std::ostringstream out;
    out << "golden page: " << name << " (320 x 200 graphics screen)\n";
    out << "palette: an entry a line, red green blue from 0 to 63\n";
    for (int entry = 0; entry < 256; ++entry) {
        const pc::PaletteEntry& e = page.pal[static_cast<std::size_t>(entry)];
        // The casts to int are needed because a stream prints a byte-sized integer as a character.
        // The padding of the entry number is harmless on reading, where `>>` skips blanks.
        out << std::setw(3) << entry << ": " << int(e.red) << " " << int(e.green) << " " << int(e.blue) << "\n";
    }
    out << "indexes: a row a line, two hex digits a pixel\n";
    for (int y = 0; y < PixelPage::height_px; ++y) {
        std::string line;
        for (int x = 0; x < PixelPage::width_px; ++x) line += hex2(page.at(x, y));
        out << line << "\n";
    }
    return out.str();
}

std::optional<PixelPage> parsePixels(std::string_view file, std::string& why) {
    Lines lines(file);
    PixelPage page;
    if (!lines.expectHeading("golden page: ", why) || !lines.expectHeading("palette", why)) return std::nullopt;
    for (int entry = 0; entry < 256; ++entry) {
        const auto line = lines.next();
        if (!line) return why = "the palette ends at entry " + std::to_string(entry - 1), std::nullopt;
        std::istringstream fields{std::string(*line)};
        int number = -1, red = -1, green = -1, blue = -1;
        char colon = 0;
        std::string rest;
        // The entry number has to match its place, so a lost or doubled line is reported where it
        // happens. Reading one more word must fail, which catches a fourth value. The range test
        // comes last, when all three colours are known to be read, and before they are narrowed to
        // bytes, where 256 would turn into 0.
        if (!(fields >> number >> colon >> red >> green >> blue) || colon != ':' || number != entry ||
            (fields >> rest) || std::max({red, green, blue}) > 63 || std::min({red, green, blue}) < 0)
            return why = lines.fault("expected \"" + std::to_string(entry) + ": red green blue\", each 0-63"),
                   std::nullopt;
        page.pal[static_cast<std::size_t>(entry)] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                                     static_cast<std::uint8_t>(blue)};
    }
    if (!lines.expectHeading("indexes", why)) return std::nullopt;
    for (int y = 0; y < PixelPage::height_px; ++y) {
        const auto line = lines.next();
        if (!line) return why = "the indexes end at row " + std::to_string(y - 1), std::nullopt;
        if (line->size() != 2 * PixelPage::width_px) return why = lines.fault("expected 640 hex digits"), std::nullopt;
        for (int x = 0; x < PixelPage::width_px; ++x) {
            const auto index = parseHex2(line->substr(static_cast<std::size_t>(2 * x), 2));
            if (!index) return why = lines.fault("pixel " + std::to_string(x) + " is not two hex digits"), std::nullopt;
            // Pixels lie row after row from 0: x 5, y 2 is index 2 * 320 + 5 = 645.
            page.idx[static_cast<std::size_t>(y * PixelPage::width_px + x)] = *index;
        }
    }
    if (const auto extra = lines.next(); extra && !extra->empty())
        return why = lines.fault("more than the page"), std::nullopt;
    return page;
}

std::string textDifferences(const TextPage& expected, const TextPage& got) {
    // These limit only what is printed; counting goes on past them, so the totals in the heading
    // and in the "more" lines are exact.
    constexpr int rowsShown = 6, cellsShown = 16;
    std::ostringstream out;
    int cells = 0, rows = 0;
    std::string byCell;
    for (int row = 1; row <= TextPage::rows; ++row) {
        bool rowDiffers = false;
        for (int column = 1; column <= TextPage::columns; ++column) {
            const support::Cell &want = expected.at(row, column), &seen = got.at(row, column);
            if (want == seen) continue;
            rowDiffers = true;
            if (cells++ < cellsShown)
                byCell += "  row " + std::to_string(row) + ", column " + std::to_string(column) + ": expected " +
                          quotedCell(want) + ", got " + quotedCell(seen) + "\n";
        }
        if (rowDiffers && rows++ < rowsShown)
            out << "  row " << row << "\n    expected " << rowText(expected, row) << "\n    got      "
                << rowText(got, row) << "\n";
    }
    // An empty text means that the pages are equal; judged() turns exactly that into success.
    if (cells == 0) return {};
    // The heading is built last because its totals are known only after the whole page has been
    // compared. The rows are printed ahead of the single cells, which is why the cells were
    // gathered in a text of their own.
    std::ostringstream head;
    head << cells << (cells == 1 ? " cell differs" : " cells differ") << " in " << rows
         << (rows == 1 ? " row" : " rows") << " (attributes in hex: background and foreground):\n";
    if (rows > rowsShown) out << "  ... and " << rows - rowsShown << " more rows\n";
    out << byCell;
    if (cells > cellsShown) out << "  ... and " << cells - cellsShown << " more cells\n";
    return head.str() + out.str();
}

std::string pixelDifferences(const PixelPage& expected, const PixelPage& got) {
    constexpr int pixelsShown = 16, entriesShown = 8;
    std::ostringstream out;
    // The bounds start inside out, so the first differing pixel sets all four: at (10, 20), left
    // and right become 10, top and bottom 20. They are printed only when some pixel differs.
    int pixels = 0, left = PixelPage::width_px, right = -1, top = PixelPage::height_px, bottom = -1;
    std::ostringstream byPixel;
    for (int y = 0; y < PixelPage::height_px; ++y) {
        for (int x = 0; x < PixelPage::width_px; ++x) {
            if (expected.at(x, y) == got.at(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            if (pixels++ < pixelsShown)
                byPixel << "  (" << x << ", " << y << "): expected " << int(expected.at(x, y)) << ", got "
                        << int(got.at(x, y)) << "\n";
        }
    }
    if (pixels > 0) {
        out << pixels << (pixels == 1 ? " pixel differs" : " pixels differ") << ", all within x " << left << "-"
            << right << ", y " << top << "-" << bottom << " (palette indexes):\n"
            << byPixel.str();
        if (pixels > pixelsShown) out << "  ... and " << pixels - pixelsShown << " more pixels\n";
    }
    // The palette is compared apart from the indexes: a screen with the right indexes but a wrong
    // colour still differs.
    int entries = 0;
    for (int entry = 0; entry < 256; ++entry) {
        const pc::PaletteEntry &want = expected.pal[static_cast<std::size_t>(entry)],
                               &seen = got.pal[static_cast<std::size_t>(entry)];
        if (want == seen) continue;
        if (entries++ == 0) out << "palette entries differ (red, green, blue):\n";
        // `entries` already includes this one, hence `<=` here, where the pixel loop tests the
        // count before raising it and uses `<`.
        if (entries <= entriesShown)
            out << "  entry " << entry << ": expected (" << int(want.red) << ", " << int(want.green) << ", "
                << int(want.blue) << "), got (" << int(seen.red) << ", " << int(seen.green) << ", " << int(seen.blue)
                << ")\n";
    }
    if (entries > entriesShown) out << "  ... and " << entries - entriesShown << " more entries\n";
    return out.str();
}

Rebaseline rebaselineMode() {
    const char* value = std::getenv("PCQUIZ_REBASELINE");
    if (!value) return Rebaseline::off;
    const std::string_view mode = value;
    // Any other value, "0" included, means off, so a mistyped mode compares and writes nothing.
    return mode == "1" ? Rebaseline::every : mode == "missing" ? Rebaseline::missing : Rebaseline::off;
}

namespace {

// Whether the check that owns the golden at `file` writes it in this run instead of comparing.
bool writesGolden(const fs::path& file) {
    switch (rebaselineMode()) {
        case Rebaseline::every: return true;
        case Rebaseline::missing: {
            std::error_code error;
            // With an error code given, exists() answers false instead of throwing, so a path that
            // cannot be examined counts as missing.
            return !fs::exists(file, error);
        }
        case Rebaseline::off: break;
    }
    return false;
}

// The golden at `file` read with `parse`; the reason when it is missing or cannot be read.
template <class Page>
std::optional<Page> readGolden(const fs::path& file, std::optional<Page> (*parse)(std::string_view, std::string&),
                               std::string& failure) {
    // Leaves reporting to the caller: `failure` is filled whenever nullopt comes back, with the
    // parser's reason when the file was there but did not parse.
    bool ok = false;
    const std::string text = readWhole(file, ok);
    if (!ok) {
        failure = missingGolden(file, "is missing");
        return std::nullopt;
    }
    std::string why;
    std::optional<Page> page = parse(text, why);
    if (!page) failure = missingGolden(file, "cannot be read: " + why);
    return page;
}

// For tests that want the page itself. A failure is recorded without ending the test, and the
// caller goes on with a default page, so further failures may follow from this one.
template <class Page>
Page loadGolden(const fs::path& file, std::optional<Page> (*parse)(std::string_view, std::string&)) {
    std::string failure;
    std::optional<Page> page = readGolden(file, parse, failure);
    if (!page) {
        ADD_FAILURE() << failure;
        return {};
    }
    return *page;
}

::testing::AssertionResult rewritten(const fs::path& file, const std::string& text) {
    const std::string failure = writeGolden(file, text);
    if (!failure.empty()) return ::testing::AssertionFailure() << "rebaseline of " << file << ": " << failure;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult judged(const fs::path& file, const std::string& differences) {
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs from golden page " << file.string() << ": "
                                         << differences;
}

}  // namespace

// This and loadPixels only read, whatever the rebaseline mode.
TextPage loadText(const fs::path& file) { return loadGolden(file, parseText); }

PixelPage loadPixels(const fs::path& file) { return loadGolden(file, parsePixels); }

::testing::AssertionResult matchesText(const TextPage& seen, const fs::path& file, const TextOverlay& overlay) {
    if (writesGolden(file)) {
        TextPage page = seen;
        // The overlay changes cells of the golden before a comparison, so its cells must not be
        // written into the file as seen. If there is no old golden, or it does not parse, there is
        // nothing to keep and the seen page is written whole.
        if (overlay && fs::exists(file)) {
            std::string why;
            bool ok = false;
            if (const auto old = parseText(readWhole(file, ok), why)) {
                TextPage laid = *old;
                overlay(laid);
                // Cells that the overlay changes keep their old content; the others take what the
                // screen shows. If the golden has 'A' where the overlay puts 'B' and the screen
                // shows 'B', the file keeps 'A', and the next comparison lays 'B' over it again. A
                // cell to which the overlay gives its old value counts as untouched.
                for (int row = 1; row <= TextPage::rows; ++row)
                    for (int column = 1; column <= TextPage::columns; ++column)
                        if (!(laid.at(row, column) == old->at(row, column)))
                            page.at(row, column) = old->at(row, column);
            }
        }
        return rewritten(file, formatText(page, file.stem().string()));
    }
    std::string failure;
    std::optional<TextPage> expected = readGolden(file, parseText, failure);
    if (!expected) return ::testing::AssertionFailure() << failure;
    // Changes only the page in memory; the file stays as it is, so several tests can lay different
    // things over one golden.
    if (overlay) overlay(*expected);
    return judged(file, textDifferences(*expected, seen));
}

::testing::AssertionResult matchesPixels(const PixelPage& seen, const fs::path& file) {
    // There is no overlay for pixels, so a rewrite takes the seen page whole. The file's name
    // without its extension goes into the first line, for the reader only.
    if (writesGolden(file)) return rewritten(file, formatPixels(seen, file.stem().string()));
    std::string failure;
    std::optional<PixelPage> expected = readGolden(file, parsePixels, failure);
    if (!expected) return ::testing::AssertionFailure() << failure;
    return judged(file, pixelDifferences(*expected, seen));
}

}  // namespace golden
