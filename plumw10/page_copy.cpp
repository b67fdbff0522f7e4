#include "colours.hpp"
#include "copy.hpp"

namespace plumwick {

namespace {

constexpr int copiedRows = 23;
// A printed page has 66 lines: the copied rows, then empty lines to the end of the sheet.
constexpr int pageFillLines = 43;

// The screen is gone, so the notice stands alone; the buttons stay live at their places and
// come back one by one as they are clicked. The clear blanks rows 1-24, all the quiz ever
// writes on. The pointer stays shown: it stands on "copy", which the wait loop draws raised
// again at the next release.
void showPrinterNotice(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.clear();
    text.setColour(colour::brightWhite);
    text.locate(22, 12);
    text.write("PRINTER ERROR - ONLY PRINTS ON LPT1");
    text.locate(23, 12);
    text.write("CLICK NEXT ");
    // Only a key ends the wait; it is left for the next fetch of a question to see.
    s.console.keyboard.waitKey();
    text.locate(23, 1);
    text.write(std::string(73, ' '));
}

}  // namespace

void pageCopy(PlumwickState& s) {
    pc::Printer& printer = s.console.printer;
    try {
        // Each cell goes out as one character with no line end of its own: the channel's
        // break after the 80th character makes each screen row one printed line.
        for (int row = 1; row <= copiedRows; ++row) {
            for (int column = 1; column <= pc::TextScreen::columns; ++column) {
                const char cell = static_cast<char>(s.console.text.charAt(row, column));
                printer.send(std::string_view(&cell, 1));
            }
        }
        for (int line = 0; line < pageFillLines; ++line) printer.sendLine("");
        printer.endJob();
    } catch (const pc::DeviceError&) {
        printer.cancelJob();
        showPrinterNotice(s);
    }
}

}  // namespace plumwick
