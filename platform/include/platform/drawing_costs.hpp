#pragma once
// What drawing on the graphics screen costs in time on the machines the programs were made
// for: pages build up visibly there, and a button held down turns one page per drawing.
// Each operation takes a fixed part per call and a part per pixel it touches (per test for
// the bit tests of text drawn pixel by pixel). The graphics screen charges these through its
// drawing hook; the host turns them into real or virtual time.
#include <cstdint>

namespace pc {

enum class DrawingOperation : std::uint8_t {
    pixelPlot,     // one pixel, clipped or not
    line,          // per pixel: every point of the line, on the screen or off it
    filledBox,     // per pixel: the box's pixels on the screen
    paletteWrite,  // one palette register
    cellText,      // per call of a text write; per pixel: 64 a character cell
    clear,         // per pixel: the whole screen (also a scroll of the text cells)
    bitTest,       // per test: a font bit looked at by text drawn pixel by pixel
};

struct DrawingCost {
    double perCall_us;
    double perPixel_us;  // per test for bitTest
};

// Whole quarters of a microsecond, so that sums of them stay exact in a double. A text
// drawn pixel by pixel spends most of its time testing font bits (2.08 ms a character);
// a text written into cells goes through the machine's character output, slow to start.
inline constexpr DrawingCost drawingCostTable[] = {
    /* pixelPlot    */ {10.0, 0.0},
    /* line         */ {40.0, 1.75},
    /* filledBox    */ {40.0, 0.5},
    /* paletteWrite */ {20.0, 0.0},
    /* cellText     */ {25000.0, 1.0},
    /* clear        */ {1000.0, 0.25},
    /* bitTest      */ {0.0, 32.5},
};

constexpr const DrawingCost& drawingCost(DrawingOperation operation) {
    return drawingCostTable[static_cast<int>(operation)];
}

// The time of one call of `operation` over `pixels` pixels (tests for bitTest).
constexpr double drawingTime_us(DrawingOperation operation, long pixels) {
    const DrawingCost& cost = drawingCost(operation);
    return cost.perCall_us + cost.perPixel_us * static_cast<double>(pixels);
}

}  // namespace pc
