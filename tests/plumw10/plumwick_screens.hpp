#pragma once
// Plumwick's screens as a player sees them, to compare with the headless host's snapshots: the
// static pages from their goldens in golden/, what the tests lay over them (the pointer, a
// pressed button) built cell by cell from the rules of the screen.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "golden_pages.hpp"
#include "headless_runs.hpp"

namespace plumtest {

using support::TextDump;

// --- the golden pages in golden/ ---

inline std::filesystem::path goldenFile(const std::string& name) {
    return std::filesystem::path(PCQUIZ_TEST_DATA).parent_path() / "golden" / (name + ".txt");
}

// A golden page to build an expected screen on.
inline TextDump goldenPage(const std::string& name) { return golden::loadText(goldenFile(name)); }

// The check that owns golden `name`: `seen` against it with `overlay` laid on (the pointer, a
// pressed button), or, with PCQUIZ_REBASELINE=1, the golden rewritten from `seen`.
inline ::testing::AssertionResult matchesGolden(const TextDump& seen, const std::string& name,
                                                const golden::TextOverlay& overlay = {}) {
    return golden::matchesText(seen, goldenFile(name), overlay);
}

// Light grey background with a foreground colour.
constexpr std::uint8_t onGrey(int foreground) { return static_cast<std::uint8_t>(0x70 | foreground); }

// The screen after the quiz has cleared it: rows 1-24 blank in light grey, in the foreground
// colour of the moment (unseen on a blank); row 25, which a clear never touches, as the
// console started (light grey on black).
inline TextDump clearedQuizScreen(int foreground = 0) {
    TextDump screen(' ', onGrey(foreground));
    for (int column = 1; column <= TextDump::columns; ++column) screen.at(25, column) = {' ', 0x07};
    return screen;
}

// The text pointer: character 64 in bright white on light grey.
inline void putPointer(TextDump& screen, int row, int column) { screen.at(row, column) = {64, 0x7F}; }

// A button frame: raised with bright white top and left edges, pressed with bright white
// bottom and right ones; the caption in black.
inline void putButton(TextDump& screen, const std::string& caption, int column, int row, bool pressed) {
    const std::size_t run = caption.size() + 4;
    std::string top, middle, bottom;
    if (!pressed) {
        top = support::cp437("┌") + std::string(run, char(196)) + support::cp437("╖");
        middle = support::cp437("│") + "  " + caption + "  " + support::cp437("║");
        bottom = support::cp437("╘") + std::string(run, char(205)) + support::cp437("╝");
    } else {
        top = support::cp437("╔") + std::string(run, char(205)) + support::cp437("╕");
        middle = support::cp437("║") + "  " + caption + "  " + support::cp437("│");
        bottom = support::cp437("╙") + std::string(run, char(196)) + support::cp437("┘");
    }
    const int white = 15, grey = 8;
    const int last = static_cast<int>(run) + 1;
    screen.put(row, column, top, onGrey(pressed ? grey : white));
    screen.at(row, column + last).attr = onGrey(pressed ? white : grey);
    screen.put(row + 1, column, middle, onGrey(0));
    screen.at(row + 1, column).attr = onGrey(pressed ? grey : white);
    screen.at(row + 1, column + last).attr = onGrey(pressed ? white : grey);
    screen.put(row + 2, column, bottom, onGrey(pressed ? white : grey));
    screen.at(row + 2, column).attr = onGrey(pressed ? grey : white);
}

struct ButtonPlace {
    const char* caption;
    int column, row;
    // Pointer units of a cell inside the frame, for clicking it.
    int clickX() const { return 8 * (column + 1); }
    int clickY() const { return 8 * row; }
};

// The nine buttons of the quiz frame, by their index in the quiz.
inline constexpr std::array<ButtonPlace, 9> quizButtons{{
    {"a", 3, 3},
    {"b", 3, 6},
    {"c", 3, 9},
    {"d", 3, 12},
    {"exit", 71, 21},
    {"next", 3, 21},
    {"jump", 61, 21},
    {"beep", 71, 15},
    {"copy", 51, 21},
}};
inline constexpr const ButtonPlace& exitButton = quizButtons[4];
inline constexpr const ButtonPlace& nextButton = quizButtons[5];

inline void putButton(TextDump& screen, const ButtonPlace& place, bool pressed) {
    putButton(screen, place.caption, place.column, place.row, pressed);
}

// The opening page without the pointer (golden/opening_page.txt); `exitPressed` for the page
// as "exit" leaves it.
inline TextDump openingPage(bool exitPressed = false) {
    TextDump screen = goldenPage("opening_page");
    if (exitPressed) putButton(screen, exitButton, true);
    return screen;
}

// The quiz frame without the pointer (golden/quiz_frame.txt): the nine buttons raised on the
// cleared screen, before any question. The clear comes right after "next" was drawn pressed,
// which left the foreground bright white.
inline TextDump quizFrame() { return goldenPage("quiz_frame"); }

}  // namespace plumtest
