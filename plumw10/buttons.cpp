#include "buttons.hpp"

#include <array>
#include <cmath>

#include "colours.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

// One row of a frame: its first cell, the run between, and its last cell, each with its
// foreground colour. The caption row's run is the caption itself.
struct FrameRow {
    std::uint8_t first;
    int firstColour;
    std::uint8_t run;
    int runColour;
    std::uint8_t last;
    int lastColour;
};
using FrameLook = std::array<FrameRow, 3>;

// Light falls from the top left: the raised look lights the top and left edges, the pressed
// look the bottom and right ones.
constexpr FrameLook raisedLook{{
    {218, colour::brightWhite, 196, colour::brightWhite, 183, colour::darkGrey},
    {179, colour::brightWhite, 0, 0, 186, colour::darkGrey},
    {212, colour::brightWhite, 205, colour::darkGrey, 188, colour::darkGrey},
}};
constexpr FrameLook pressedLook{{
    {201, colour::darkGrey, 205, colour::darkGrey, 184, colour::brightWhite},
    {186, colour::darkGrey, 0, 0, 179, colour::brightWhite},
    {211, colour::darkGrey, 196, colour::brightWhite, 217, colour::brightWhite},
}};

constexpr int textPointerType = 0;  // the driver's software pointer
constexpr std::uint16_t pointerScreenMask = 0x0000;
constexpr std::uint16_t pointerCellMask = 0x7F40;  // character 64, bright white on light grey

void drawFrame(PlumwickState& s, int index, const FrameLook& look) {
    const Button& button = s.buttonTable.at(static_cast<std::size_t>(index));
    const std::string_view caption = trimmedCaption(button);
    const std::size_t runLength = caption.size() + 4;
    pc::TextScreen& text = s.console.text;
    pointerHide(s);
    for (int k = 0; k < 3; ++k) {
        const FrameRow& row = look[static_cast<std::size_t>(k)];
        text.locate(button.row + k, button.column);
        text.setColour(row.firstColour);
        text.write(std::string(1, static_cast<char>(row.first)));
        if (k == 1) {
            text.setColour(button.enabled != 0 ? colour::black : colour::darkGrey);
            text.write("  " + std::string(caption) + "  ");
        } else {
            text.setColour(row.runColour);
            text.write(std::string(runLength, static_cast<char>(row.run)));
        }
        text.setColour(row.lastColour);
        text.write(std::string(1, static_cast<char>(row.last)));
    }
    pointerShow(s);
}

// Pointer units to a text cell, as the quiz has always computed it: in single precision and
// rounded half to even, so a unit count that is not a multiple of 8 lands on a neighbour.
int cellOf(int units) {
    const float cell = static_cast<float>(units) / 8.0f + 1.0f;
    return static_cast<int>(std::nearbyint(cell));
}

int lastColumnOf(const Button& button) { return button.column + static_cast<int>(trimmedCaption(button).size()) + 5; }

// A text cell's top left corner in pointer units: where the driver reports it.
int unitsOf(int cell) { return (cell - 1) * 8; }

}  // namespace

std::string_view trimmedCaption(const Button& button) {
    std::string_view caption = button.label;
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    return caption;
}

void drawButtonRaised(PlumwickState& s, int index) { drawFrame(s, index, raisedLook); }

void drawButtonPressed(PlumwickState& s, int index) {
    drawFrame(s, index, pressedLook);
    s.lastPressed = static_cast<std::int16_t>(index);
}

bool buttonHit(const PlumwickState& s, int index) {
    const Button& button = s.buttonTable.at(static_cast<std::size_t>(index));
    const int lastColumn = lastColumnOf(button);
    const int cellColumn = cellOf(s.pointerX_units);
    const int cellRow = cellOf(s.pointerY_units);
    return button.column <= cellColumn && cellColumn <= lastColumn && button.row <= cellRow &&
           cellRow <= button.row + 2;
}

pc::ClickPlace buttonPlace(const PlumwickState& s, int index) {
    const Button& button = s.buttonTable.at(static_cast<std::size_t>(index));
    return {std::string(trimmedCaption(button)), unitsOf(button.column), unitsOf(button.row),
            unitsOf(lastColumnOf(button)), unitsOf(button.row + 2)};
}

int pointerReset(PlumwickState& s) { return s.console.mouse.reset().status; }

void pointerShow(PlumwickState& s) { s.console.mouse.show(); }

void pointerHide(PlumwickState& s) { s.console.mouse.hide(); }

int pointerPressInfo(PlumwickState& s) {
    const pc::MouseCounts counts = s.console.mouse.pressInfo(pc::MouseButton::left);
    s.pointerX_units = counts.x;
    s.pointerY_units = counts.y;
    return counts.count;
}

int pointerReleaseInfo(PlumwickState& s) {
    const pc::MouseCounts counts = s.console.mouse.releaseInfo(pc::MouseButton::left);
    s.pointerX_units = counts.x;
    s.pointerY_units = counts.y;
    return counts.count;
}

void setTextPointer(PlumwickState& s) {
    s.console.mouse.setTextPointer(textPointerType, pointerScreenMask, pointerCellMask);
}

void definePointerGlyph(PlumwickState& s) { s.console.text.loadGlyph64(s.bank.pointerGlyph()); }

}  // namespace plumwick
