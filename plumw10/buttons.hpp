#pragma once
// Framed text buttons and the mouse driver requests the quiz makes. A button is three rows of
// box-drawing characters; its hit area is exactly its frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/page_guide.hpp"

namespace plumwick {

struct PlumwickState;

struct Button {
    std::int16_t column = 1;    // text column (1-80) of the frame's left edge
    std::int16_t row = 1;       // text row (1-25) of the frame's top edge
    std::string label;          // the caption, blank-padded to labelLength characters
    std::int16_t enabled = -1;  // -1: caption in black; 0: caption in dark grey
};

constexpr std::size_t labelLength = 20;

// The caption as drawn and measured: the label without its trailing blanks. The frame is
// caption length + 6 columns wide and 3 rows high.
std::string_view trimmedCaption(const Button& button);

// Draw buttonTable[index] in the raised look (bright white top and left edges, dark grey
// bottom and right ones), with the pointer hidden meanwhile. Leaves the foreground at 8 and
// the background as it was.
void drawButtonRaised(PlumwickState& s, int index);
// The same in the pressed look (dark grey top and left, bright white bottom and right); leaves
// the foreground at 15 and sets lastPressed to index.
void drawButtonPressed(PlumwickState& s, int index);
// Whether the position of the latest press or release query lies on buttonTable[index]'s
// frame, edges included.
bool buttonHit(const PlumwickState& s, int index);
// Where a click on buttonTable[index] counts, for the console's page guide: its frame's cells
// in pointer units, each cell at its top left corner, where buttonHit takes it.
pc::ClickPlace buttonPlace(const PlumwickState& s, int index);

// --- mouse driver requests (left button only) ---
// Reset and status: -1 when a driver is installed, anything else when there is none.
int pointerReset(PlumwickState& s);
void pointerShow(PlumwickState& s);
void pointerHide(PlumwickState& s);
// Presses (releases) of the left button since the previous query; the position of the last
// of them goes to s.pointerX_units and s.pointerY_units for buttonHit.
int pointerPressInfo(PlumwickState& s);
int pointerReleaseInfo(PlumwickState& s);
// The software text pointer: the cell under it shows character 64 in bright white on light
// grey, whatever the cell held.
void setTextPointer(PlumwickState& s);
// Gives character 64 the arrow shape from the first 16 items of the bank. Must run before any
// record is read.
void definePointerGlyph(PlumwickState& s);

}  // namespace plumwick
