#include "finish_page.hpp"

#include <array>

#include "backgrounds.hpp"
#include "frames.hpp"
#include "next_wait.hpp"
#include "pixel_text.hpp"
#include "state.hpp"

namespace snarlgate {

namespace {

// The signature is drawn twice, the second copy a pixel to the right, for a shadow.
constexpr std::array<PageLine, 6> finishLines{{
    {"Finished at last", 8, 12, 9},
    {"I hope you enjoyed it", 8, 54, 10},
    {"", 8, 88, 10},
    {"Share it around", 8, 120, 10},
    {"Vantreel", 8, 163, 15},
    {"Vantreel", 9, 163, 10},
}};

}  // namespace

Page showFinishPage(SnarlgateState& s) {
    s.console.graphics.clear(0);
    paintBackground(s, 4);
    for (const PageLine& line : finishLines) drawPixelText(s.console, line.text, line.x_px, line.y_px, line.colour);
    drawExitButton(s);
    // No pointer set-up: the pointer stays where the last page left it. Whichever way the
    // page was reached, "next" (not drawn) can only lead back to it: after the riddle that
    // is where riddleStep 16 leads, and after the bank's end record there is no more to read.
    waitForNext(s, nextArea(s.nextOffset, NextWidth::full));
    return Page::finish;
}

}  // namespace snarlgate
