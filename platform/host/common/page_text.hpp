#pragma once
// The page as a player who does not see the screen reads it, and the click place under a
// position: what a keyboard pointer, a screen reader and a speaking host share.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"

namespace pc {

// The page's text in reading order as UTF-8 lines, each without blanks at its ends and with a
// run of blanks inside as one blank; blank lines are left out. A word spelt out a blank
// between its letters ("C O R R E C T") reads as the word. Text mode: the text screen's
// rows, the frames' box-drawing characters read as blanks and the mouse pointer's cell as what
// it covers. Graphics mode: the text the program drew (its page guide), top to bottom and then
// left to right, texts that start within a character's height of a line's first joined to it
// by a blank.
std::vector<std::string> pageText(const Console& console);

// The first of the guide's click places that holds the position; empty where none does.
std::optional<std::size_t> clickPlaceAt(const PageGuide& guide, int x_units, int y_units);

// Where a keyboard click on a place lands: its middle, in the driver's units.
struct PlacePoint {
    int x_units = 0, y_units = 0;
};
PlacePoint placeMiddle(const ClickPlace& place);

}  // namespace pc
