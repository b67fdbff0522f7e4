#include "intro_page.hpp"

#include <array>

#include "backgrounds.hpp"
#include "frames.hpp"
#include "next_wait.hpp"
#include "pixel_text.hpp"
#include "pointer.hpp"
#include "state.hpp"

namespace snarlgate {

namespace {

// Each title is drawn twice, the second copy a pixel to the right, for a shadow.
constexpr std::array<PageLine, 15> introLines{{
    {"S N A R L G A T E   ", 0, 10, 14},
    {"S N A R L G A T E", 1, 10, 10},
    {"    by  Vantreel", 0, 20, 14},
    {"    by  Vantreel", 1, 20, 2},
    {"All of these questions are meant", 1, 50, 13},
    {"to trick you.", 1, 60, 13},
    {"It's very important to read", 1, 80, 13},
    {"each question carefully,", 1, 90, 13},
    {"making sure that you know", 1, 100, 13},
    {"what every word means.", 1, 110, 13},
    {"None of these questions require.", 1, 130, 13},
    {"mathematical ability.", 1, 140, 13},
    {"or great word power.", 1, 150, 13},
    {"<- Click here to continue", 50, 175, 14},
    {"Have fun!", centred_px, 190, 10},
}};

}  // namespace

Page showIntroPage(SnarlgateState& s) {
    // The start-up has just cleared the screen.
    paintBackground(s, 5);
    drawNextExitFrame(s);
    for (const PageLine& line : introLines) drawPixelText(s.console, line.text, line.x_px, line.y_px, line.colour);
    pointerSetUp(s);
    return waitNextOrExit(s, nextArea(s.nextOffset, NextWidth::intro));
}

}  // namespace snarlgate
