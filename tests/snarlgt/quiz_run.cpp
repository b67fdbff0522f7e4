/*
 * Turns a player's clicks and keys into script text, runs the quiz on it, and draws the pictures
 * its screens are compared with. A script goes either to the real binary or to the quiz's code in
 * this process, while QuizConsole serves tests that call single routines. Canvas paints the
 * expected page in layers, and later layers overwrite earlier ones, so its calls must follow the
 * page's own order. Indexes and palette are compared separately, so a full check of a screen needs
 * both.
 */
#include "quiz_run.hpp"

#include <sstream>

#include "bank_reader.hpp"
#include "headless/script.hpp"
#include "platform/font.hpp"
#include "question_page.hpp"
#include "snarlgate.hpp"

extern const std::string_view snarlgateBankText;

namespace snarltest {

// Any letter other than 'a' or 'b' gives the button of c, so a mistyped letter does not fail here.
Point answerButton(char letter) {
    switch (letter) {
        case 'a': return buttonA;
        case 'b': return buttonB;
        default: return buttonC;
    }
}

namespace {

std::string moveLine(Point at) { return "move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"; }

}  // namespace

Script& Script::nextClick(Point at) {
    text_ += moveLine(at) + "down left\nup left\n";
    return *this;
}

// The "idle 1" keeps the button down for a second query, so one of the two is a pointer poll
// whichever device the answer wait asks first.
Script& Script::answerClick(Point at) {
    text_ += moveLine(at) + "down left\nidle 1\nup left\n";
    return *this;
}

Script& Script::jump(const std::vector<std::string>& entries) {
    text_ += "key j\n";
    return typeEntries(entries);
}

Script& Script::typeEntries(const std::vector<std::string>& entries) {
    // One key a line: line input takes one key a query, so the script keeps pace with it.
    for (const std::string& entry : entries) {
        // The space is written by its key name because a bare blank would leave the line without a
        // visible key. "38" becomes key 3, key 8, key Enter; an empty entry is Enter alone.
        for (char c : entry) text_ += c == ' ' ? "key Space\n" : "key " + std::string(1, c) + "\n";
        text_ += "key Enter\n";
    }
    // Should the "j" have waited for a key poll, the last key is read one query later.
    text_ += "idle 2\n";
    return *this;
}

Script& Script::moveTo(Point at) {
    text_ += moveLine(at);
    return *this;
}

Script& Script::snap(std::string_view name) {
    text_ += "snap " + std::string(name) + "\n";
    return *this;
}

Script& Script::line(std::string_view text) {
    text_ += std::string(text) + "\n";
    return *this;
}

// The same letter is used on every page, so some may be judged wrong; "next" leads on either way.
Script& answerAndGoOn(Script& script, int count, char letter) {
    for (int i = 0; i < count; ++i) script.answer(letter).nextClick();
    return script;
}

ProgramRun runSnarlgt(const Script& script, const std::vector<std::string>& args, const std::string& shellPrefix) {
    return support::runBinary(SNARLGT_BINARY, script.text(), args, "", shellPrefix);
}

// An empty bankText selects the built-in bank. The lambda copies only the view, so the characters
// behind it must outlive the run.
ProcessRun::ProcessRun(const Script& script, std::string_view bankText)
    : ScriptedRun(script.text(), [bankText](pc::Console& c) {
          if (bankText.empty()) {
              snarlgate::run(c);
          } else {
              snarlgate::runOnBank(c, bankText);
          }
      }) {}

// Members are built in the order the header declares them: the folder and host exist before the
// console that takes them, and the console before the state. The host must be attached before a
// routine asks for input.
QuizConsole::QuizConsole(std::string_view script, bool mouseInstalled)
    : host(pc::script::parse(std::string(script))),
      console(host, pc::ConsoleSettings{folder.path() / "drive_c", mouseInstalled}),
      s(console, "\"only item\"\n") {
    host.attach(console);
    console.setMode(pc::DisplayMode::graphics320x200);
}

pc::PaletteEntry themeEntry(int theme, int entry) {
    struct Theme {
        bool rampInRed;
        int start, red, green, blue;
        int groupShift;  // the ramp is start + (entry - groupShift) / 4
    };
    // One row per theme, in order from theme 1. With rampInRed set the red field goes unused and
    // blue is fixed; otherwise the ramp goes to blue and the blue field goes unused.
    static constexpr Theme themes[8] = {
        {true, 0, 0, 27, 11, 94}, {false, 1, 0, 0, 0, 94}, {true, 3, 0, 20, 10, 94}, {true, 1, 0, 0, 18, 94},
        {true, 0, 0, 28, 0, 94},  {true, 1, 0, 0, 0, 94},  {true, 3, 0, 0, 31, 94},  {true, 3, 0, 0, 10, 95},
    };
    const Theme& t = themes[theme - 1];
    // Integer division makes steps of four entries. Theme 1 gives 0 for entries 96 and 97, 1 from
    // 98, and 40 at 255. Theme 8, shifted by 95, holds its first value 3 through entry 98 and
    // reaches 4 at 99. The entry must be at least 96.
    const auto ramp = static_cast<std::uint8_t>(t.start + (entry - t.groupShift) / 4);
    return {t.rampInRed ? ramp : static_cast<std::uint8_t>(t.red), static_cast<std::uint8_t>(t.green),
            t.rampInRed ? static_cast<std::uint8_t>(t.blue) : ramp};
}

::testing::AssertionResult hasThemePalette(const Screen& screen, int theme) {
    // Stops at the first entry that differs and reports it; the components are widened to int
    // there so that they print as numbers, not characters.
    for (int i = 0; i < 256; ++i) {
        const pc::PaletteEntry want = i < 96 ? pc::GraphicsScreen::defaultPalette()[i] : themeEntry(theme, i);
        const pc::PaletteEntry& got = screen.pal[i];
        if (!(got == want))
            return ::testing::AssertionFailure()
                   << "theme " << theme << ": entry " << i << " is (" << int(got.red) << ", " << int(got.green) << ", "
                   << int(got.blue) << "), expected (" << int(want.red) << ", " << int(want.green) << ", "
                   << int(want.blue) << ")";
    }
    return ::testing::AssertionSuccess();
}

Canvas::Canvas() { screen_.clear(0); }

Canvas& Canvas::background() {
    // The index climbs from 96 at column 0 to 255 at columns 159 and 160, then falls back to 96 at
    // column 319, so it just fits a byte.
    for (int x = 0; x < 320; ++x) screen_.line(x, 0, x, 199, static_cast<std::uint8_t>(96 + std::min(x, 319 - x)));
    return *this;
}

Canvas& Canvas::box(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    screen_.fillBox(x1, y1, x2, y2, colour);
    return *this;
}

Canvas& Canvas::cells(int row, int column, std::string_view text) {
    // Set on each call, so cell text is white whatever was drawn before. Rows and columns count
    // from 1, and a cell covers its ground too: a blank leaves index 0.
    screen_.setTextColour(15);
    for (std::size_t i = 0; i < text.size(); ++i)
        screen_.writeCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
    return *this;
}

Canvas& Canvas::pixelText(std::string_view text, int x, int y, std::uint8_t colour) {
    const int n = static_cast<int>(text.size());
    // Nine characters start at 161 - 36 = 125 and end at column 196.
    const int left = x == 320 ? 161 - 4 * n : x;
    for (int c = 0; c < n; ++c) {
        // The cast keeps codes above 127, such as the full block, from turning into negative
        // indexes where char is signed.
        const auto& glyph = pc::romGlyph8x8(static_cast<std::uint8_t>(text[c]));
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column)) screen_.plot(left + 8 * c + column, y + row, colour);
    }
    return *this;
}

Canvas& Canvas::line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    screen_.line(x1, y1, x2, y2, colour);
    return *this;
}

// Boxes come before the cells, which would otherwise be painted over. Row 7, column 2 covers
// pixels 8-15 by 48-55, inside the first box.
Canvas& Canvas::questionFrame() {
    return box(4, 46, 19, 57, 6)
        .box(4, 70, 19, 81, 6)
        .box(4, 94, 19, 105, 6)
        .box(4, 118, 43, 129, 6)
        .box(275, 5, 315, 18, 6)
        .cells(7, 2, "a")
        .cells(10, 2, "b")
        .cells(13, 2, "c")
        .cells(16, 2, "next")
        .cells(2, 36, "EXIT")
        .cells(18, 2, "Answer:");
}

Canvas& Canvas::questionPage(const snarlgate::TrickQuestion& q, int number, const std::array<int, 4>& lineColours) {
    background().questionFrame();
    const std::string* lines[] = {&q.line1, &q.line2, &q.line3, &q.line4};
    // The lines start at rows 1, 10, 19 and 28, which leaves one free row between the 8-row
    // glyphs.
    for (int i = 0; i < 4; ++i) pixelText(*lines[i], 0, 1 + 9 * i, static_cast<std::uint8_t>(lineColours[i]));
    pixelText(q.optionA, 25, 50, 14).pixelText(q.optionB, 25, 74, 14).pixelText(q.optionC, 25, 98, 14);
    // A blank stands on both sides of the number, so " 10 " fills columns 37 to 40, the last of
    // the screen.
    std::string numberCells(1, ' ');
    numberCells += std::to_string(number);
    numberCells += ' ';
    return cells(23, 37, numberCells);
}

Canvas& Canvas::judged(const snarlgate::TrickQuestion& q, bool right) {
    struct Stroke {
        int x1, y1, x2, y2, colour;
    };
    // The order of the strokes matters, since a later one takes over the pixels it shares with an
    // earlier one: (90, 140) starts in colour 15 and ends in 9.
    static constexpr Stroke tick[] = {
        {90, 140, 97, 134, 15},   {90, 141, 97, 135, 15},   {97, 134, 106, 145, 14},  {97, 135, 106, 146, 14},
        {106, 145, 120, 105, 13}, {106, 146, 120, 106, 13}, {120, 105, 110, 152, 10}, {120, 106, 110, 151, 10},
        {110, 152, 90, 140, 9},   {110, 151, 90, 141, 9},
    };
    static constexpr Stroke cross[] = {
        {95, 115, 130, 135, 0}, {95, 116, 130, 134, 0}, {130, 135, 127, 139, 0}, {129, 136, 127, 138, 0},
        {127, 139, 95, 116, 0}, {127, 138, 95, 115, 0}, {127, 115, 95, 139, 0},  {127, 116, 96, 139, 0},
        {95, 139, 93, 135, 0},  {96, 139, 94, 135, 0},  {93, 135, 127, 115, 0},  {94, 135, 128, 115, 0},
    };
    if (right) {
        for (const Stroke& l : tick) line(l.x1, l.y1, l.x2, l.y2, static_cast<std::uint8_t>(l.colour));
    } else {
        for (const Stroke& l : cross) line(l.x1, l.y1, l.x2, l.y2, static_cast<std::uint8_t>(l.colour));
    }
    // The right letter is shown after either mark. Column 10 leaves one cell free after "Answer:",
    // which covers columns 2 to 8.
    cells(18, 10, q.answer);
    return pixelText(q.explain1, 0, 155, 15).pixelText(q.explain2, 0, 165, 15).pixelText(q.explain3, 0, 175, 15);
}

Canvas judgedQuestion(int number, bool right) {
    const snarlgate::TrickQuestion q = bankQuestion(number);
    Canvas page;
    // These colours hold only until a run has counted through question 26; after that the third
    // line is 15, and the page must be built with questionPage and its own colours.
    page.questionPage(q, number, {15, 15, 10, 10}).judged(q, right);
    return page;
}

::testing::AssertionResult sameIndexesIn(const Screen& actual, const Canvas& expected, int x1, int y1, int x2, int y2) {
    // Both corners belong to the box, as the whole-screen call with 319 and 199 shows. An empty
    // text means no difference; otherwise the text becomes the failure message.
    const std::string differences = actual.differencesIn(Screen::of(expected.graphics()), x1, y1, x2, y2);
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}

::testing::AssertionResult sameIndexes(const Screen& actual, const Canvas& expected) {
    return sameIndexesIn(actual, expected, 0, 0, 319, 199);
}

}  // namespace snarltest
