#include "riddle_pages.hpp"

#include "backgrounds.hpp"
#include "cell_text.hpp"
#include "frames.hpp"
#include "next_wait.hpp"
#include "pixel_text.hpp"
#include "platform/number_text.hpp"
#include "pointer.hpp"
#include "state.hpp"

namespace snarlgate {

namespace {

constexpr int riddleTheme = 2;

void drawBankLine(SnarlgateState& s, int y_px, std::uint8_t colour) {
    drawPixelText(s.console, readItem(s.bank), 0, y_px, colour);
}

void startPage(SnarlgateState& s) {
    s.console.graphics.clear(0);
    paintBackground(s, riddleTheme);
    drawNextExitFrame(s);
}

Page waitOnPage(SnarlgateState& s) {
    pointerSetUp(s);
    return waitNextOrExit(s, nextArea(s.nextOffset, NextWidth::full));
}

}  // namespace

Page startRiddle(SnarlgateState& s) {
    startPage(s);
    for (int a = 1; a <= 12; ++a) drawBankLine(s, 10 * a, 15);
    writeCellText(s, 23, 35, pc::numberText(s.pageCounter));
    s.riddleStep = 1;
    return waitOnPage(s);
}

Page revealRiddleAnswer(SnarlgateState& s) {
    for (int a = 1; a <= 4; ++a) drawBankLine(s, 120 + 10 * a, 14);
    // One past the last question, as it was on the first page (39 for 38).
    s.pageCounter = static_cast<std::int16_t>(s.shape.questionCount + 1);
    s.riddleStep = 2;
    // Just right of the lowered "next" button, ready for the reading to go on.
    s.pointerX = 120;
    s.pointerY = 180;
    return waitOnPage(s);
}

Page showRiddlePage(SnarlgateState& s) {
    startPage(s);
    for (int a = 0; a <= 16; ++a) drawBankLine(s, 10 * a, 15);
    writeCellText(s, 23, 35, pc::numberText(s.pageCounter));
    ++s.riddleStep;
    return waitOnPage(s);
}

}  // namespace snarlgate
