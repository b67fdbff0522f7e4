#pragma once
// Plumwick's screens as a player sees them, built cell by cell from their description, to
// compare with the headless host's snapshots.
#include <array>
#include <cstdint>
#include <string>

#include "program_run.hpp"

namespace plumtest {

using support::TextDump;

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

// The opening page without the pointer; `exitPressed` for the page as "exit" leaves it.
inline TextDump openingPage(bool exitPressed = false) {
    TextDump screen = clearedQuizScreen();
    putButton(screen, exitButton, exitPressed);
    putButton(screen, nextButton, false);
    struct Line {
        int row, column;
        const char* text;
    };
    const Line lines[] = {
        {2, 1, "P l u m w i c k"},
        {5, 6, "Fed up of those quizzes where the questions"},
        {6, 6, "were JUST TOO HARD!"},
        {8, 6, "Well here's your chance to get some right answers!"},
        {9, 6, "and get a top IQ rating at the same time."},
        {11, 6, "There are 88 questions in this set"},
        {12, 6, "so set aside some time for answers."},
        {14, 6, "If you have Windows you can always alt tab"},
        {15, 6, "back to it again."},
        {17, 6, "Use the mouse for all commands."},
        {18, 6, "The 'beep' sound on/off button, 'next' button, 'jump' - forward or"},
        {19, 6, "backwards and the 'copy' print button only work after a question has"},
        {20, 6, "been answered -  'exit' will work any time - GOOD LUCK."},
    };
    for (const Line& line : lines) screen.put(line.row, line.column, line.text, onGrey(8));
    screen.put(22, 14, "(click 'next' to continue)", onGrey(14));
    return screen;
}

// The quiz frame: the nine buttons raised on the cleared screen, before any question. The
// clear comes right after "next" was drawn pressed, which left the foreground bright white.
inline TextDump quizFrame() {
    TextDump screen = clearedQuizScreen(15);
    for (const ButtonPlace& place : quizButtons) putButton(screen, place, false);
    return screen;
}

}  // namespace plumtest
