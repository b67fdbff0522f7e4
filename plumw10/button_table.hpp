#pragma once
// The nine command buttons of the quiz: where they stand, what they are called and the
// command letter a click on each gives.
#include <string_view>

namespace plumwick {

struct PlumwickState;

// Indexes into buttonTable.
constexpr int buttonA = 0;
constexpr int buttonB = 1;
constexpr int buttonC = 2;
constexpr int buttonD = 3;
constexpr int buttonExit = 4;
constexpr int buttonNext = 5;
constexpr int buttonJump = 6;
constexpr int buttonBeep = 7;
constexpr int buttonCopy = 8;
constexpr int buttonCount = 9;

// What lastPressed holds before any button has been drawn pressed.
constexpr int noButton = -1;

// The commandLetter a click on buttonTable[index] yields ("next" yields the empty text).
std::string_view commandLetterOf(int index);

// Fills buttonTable with the nine buttons, all enabled.
void fillButtonTable(PlumwickState& s);

}  // namespace plumwick
