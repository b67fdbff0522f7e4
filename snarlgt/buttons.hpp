#pragma once
// The five buttons: where their labels and boxes are drawn, and where a click counts.
#include <array>
#include <string_view>

#include "platform/page_guide.hpp"
#include "state.hpp"

namespace snarlgate {

// Boxes reach 4 pixels left and right of the label cells and 2 above and below.
inline constexpr std::array<ButtonBox, 5> buttonTable{{
    {"a", 7, 2, 4, 46, 19, 57},
    {"b", 10, 2, 4, 70, 19, 81},
    {"c", 13, 2, 4, 94, 19, 105},
    {"next", 16, 2, 4, 118, 43, 129},
    {"EXIT", 2, 36, 275, 5, 315, 18},
}};
inline constexpr const ButtonBox& buttonA = buttonTable[0];
inline constexpr const ButtonBox& buttonB = buttonTable[1];
inline constexpr const ButtonBox& buttonC = buttonTable[2];
inline constexpr const ButtonBox& buttonNext = buttonTable[3];
inline constexpr const ButtonBox& buttonExit = buttonTable[4];

// How far the intro and riddle pages lower "next", below their text.
constexpr int loweredNextOffset_px = 56;
constexpr int nextCellRows = 7;  // the same offset in text rows

// Where a click counts, in pointer units; every bound is outside the area.
struct HitArea {
    std::string_view label;
    int xAbove_units, xBelow_units;  // xAbove < x < xBelow
    int yAbove_units, yBelow_units;  // yAbove < y < yBelow
};

bool inside(const HitArea& area, int x_units, int y_units);
// The area as the console's page guide takes it: its first and last positions inside.
pc::ClickPlace clickPlaceOf(const HitArea& area);

// "a", "b", "c", tested in this order in the answer wait.
inline constexpr std::array<HitArea, 3> answerAreas{{
    {"a", 4, 48, 46, 57},
    {"b", 4, 48, 70, 81},
    {"c", 4, 48, 94, 105},
}};
inline constexpr HitArea exitArea{"EXIT", 550, 640, 4, 19};

enum class NextWidth { intro, full };

// "next" lowered by nextOffset pixels. The intro page's area ends short of its box's right
// end; every later page's covers the whole box.
HitArea nextArea(int nextOffset_px, NextWidth width);

}  // namespace snarlgate
