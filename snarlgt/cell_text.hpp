#pragma once
// Text in the 40 x 25 grid of 8 x 8 cells: white glyphs on black cells.
#include <string_view>

namespace snarlgate {

struct SnarlgateState;

// Writes `text` from row, column (both from 1) in text colour 15, and tells the console's page
// guide of it.
void writeCellText(SnarlgateState& s, int row, int column, std::string_view text);

}  // namespace snarlgate
