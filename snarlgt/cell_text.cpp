#include "cell_text.hpp"

#include "state.hpp"

namespace snarlgate {

void writeCellText(SnarlgateState& s, int row, int column, std::string_view text) {
    pc::GraphicsScreen& screen = s.console.graphics;
    screen.locate(row, column);
    screen.setTextColour(15);
    screen.write(text);
    // The cell's top left pixel, for players who cannot see the picture.
    s.console.guide.addDrawnText(text, (column - 1) * 8, (row - 1) * 8);
}

}  // namespace snarlgate
