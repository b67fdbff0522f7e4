#pragma once
// Runs of Snarlgate under the headless host, and the pictures the tests expect of it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank_facts.hpp"
#include "headless/script_player.hpp"
#include "headless_runs.hpp"
#include "platform/console.hpp"
#include "platform/graphics_screen.hpp"
#include "screen_dumps.hpp"
#include "state.hpp"

namespace snarltest {

struct Point {
    int x, y;  // pointer units: x two a pixel, y one a pixel
};

// Inside the hit areas of the buttons.
constexpr Point buttonA{20, 51}, buttonB{20, 75}, buttonC{20, 99};
constexpr Point questionNext{40, 123};  // "next" on a question page
constexpr Point loweredNext{40, 180};   // "next" on the intro and riddle pages
constexpr Point exitButton{600, 10};
Point answerButton(char letter);

// A headless script, built from the clicks a player makes. Every poll of the quiz is an
// input query that takes one script line, and a wait for "next" polls only the pointer, so
// a press there is seen by the query that takes its "down" line; its "up" line goes to the
// next page's first poll. The answer wait polls the keyboard and the pointer in turn, so a
// press there must last two queries to be sure of a pointer poll.
class Script {
public:
    Script& nextClick(Point at = questionNext);
    Script& answerClick(Point at);
    Script& answer(char letter) { return answerClick(answerButton(letter)); }
    // The hidden jump: "j", then each entry typed and ended by Enter.
    Script& jump(const std::vector<std::string>& entries);
    Script& typeEntries(const std::vector<std::string>& entries);
    Script& snap(std::string_view name);
    // The pointer moved to `at` with no button changed.
    Script& moveTo(Point at);
    Script& line(std::string_view text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// `count` question pages in a row, each answered with `letter` and left by "next".
Script& answerAndGoOn(Script& script, int count, char letter = 'a');

// A screen as the run recorder dumps it, or as the console holds it.
using Screen = support::IndexDump;
inline Screen screenOf(const pc::GraphicsScreen& graphics) { return Screen::of(graphics); }

// The real binary on a script: `snarlgt --headless SCRIPT --out DIR [args]`, under the
// shell words `shellPrefix`.
using support::ProgramRun;
ProgramRun runSnarlgt(const Script& script, const std::vector<std::string>& args = {},
                      const std::string& shellPrefix = "");

// The program's code on a console of this process under the script player, so that a test
// can look at the devices afterwards.
struct ProcessRun : support::ScriptedRun {
    explicit ProcessRun(const Script& script, std::string_view bankText = {});
    Screen screen() const { return screenOf(console->graphics); }
};

// A console in the graphics mode and the quiz's state over it, for calling the quiz's
// routines one by one; input comes from `script`.
struct QuizConsole {
    explicit QuizConsole(std::string_view script = "", bool mouseInstalled = true);
    support::TempFolder folder;
    pc::ScriptPlayer host;
    pc::Console console;
    snarlgate::SnarlgateState s;
};

// --- what the screens should show ---

// Palette entry `entry` (96-255) of background theme 1-8 as it reaches the palette (theme 4
// after theme 2 has been painted).
pc::PaletteEntry themeEntry(int theme, int entry);
// Entries 96-255 are the theme's, 0-95 the default palette's.
::testing::AssertionResult hasThemePalette(const Screen& screen, int theme);

// An expected picture, drawn with the platform's plain services and a font stamp of the
// tests' own.
class Canvas {
public:
    Canvas();
    // The gradient's stripes: column x and 319 - x in index 96 + x.
    Canvas& background();
    Canvas& box(int x1, int y1, int x2, int y2, std::uint8_t colour);
    Canvas& cells(int row, int column, std::string_view text);
    // The font's set bits of `text` (left edge 320 centres), nothing else.
    Canvas& pixelText(std::string_view text, int x, int y, std::uint8_t colour);
    Canvas& line(int x1, int y1, int x2, int y2, std::uint8_t colour);
    Canvas& questionFrame();
    // A question page as it waits for the answer: stripes, frame, lines, options, number.
    Canvas& questionPage(const snarlgate::TrickQuestion& q, int number, const std::array<int, 4>& lineColours);
    // What judging adds: the tick or the cross, the right letter, the explanation.
    Canvas& judged(const snarlgate::TrickQuestion& q, bool right);
    const pc::GraphicsScreen& graphics() const { return screen_; }

private:
    pc::GraphicsScreen screen_;
};

// Question `number` of the built-in bank as its page shows it judged, with the tick for a
// right letter or the cross for a wrong one, its lines in the colours they start with.
Canvas judgedQuestion(int number, bool right);

// Every index of the screen as the canvas has it.
::testing::AssertionResult sameIndexes(const Screen& actual, const Canvas& expected);
// Only the pixels in the box x1..x2, y1..y2.
::testing::AssertionResult sameIndexesIn(const Screen& actual, const Canvas& expected, int x1, int y1, int x2, int y2);

}  // namespace snarltest
