#pragma once
// What drawing on the graphics screen costs in time on the machines the programs were made
// for: pages build up visibly there, and a button held down turns one page per drawing.
// Each operation takes a fixed part per call and a part per pixel it touches (per test for
// the bit tests of text drawn pixel by pixel). The graphics screen charges these through its
// drawing hook; the host turns them into real or virtual time.
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace pc {

enum class DrawingOperation : std::uint8_t {
    pixelPlot,     // one pixel, clipped or not
    line,          // per pixel: every point of the line, on the screen or off it
    filledBox,     // per pixel: the box's pixels on the screen
    paletteWrite,  // one palette register
    cellText,      // per call of a text write; per pixel: 64 a character cell
    clear,         // per pixel: the whole screen (also a scroll of the text cells)
    bitTest,       // per test: a font bit looked at by text drawn pixel by pixel
    count,         // not an operation: how many there are, the cost table's size
};

struct DrawingCost {
    double perCall_us;
    double perPixel_us;  // per test for bitTest
};

struct DrawingCostRow {
    DrawingOperation operation;
    DrawingCost cost;
};

// Whole quarters of a microsecond, so that sums of them stay exact in a double. A text
// drawn pixel by pixel spends most of its time testing font bits (2.08 ms a character);
// a text written into cells goes through the machine's character output, slow to start.
inline constexpr DrawingCostRow drawingCostTable[] = {
    {DrawingOperation::pixelPlot, {.perCall_us = 10.0, .perPixel_us = 0.0}},
    {DrawingOperation::line, {.perCall_us = 40.0, .perPixel_us = 1.75}},
    {DrawingOperation::filledBox, {.perCall_us = 40.0, .perPixel_us = 0.5}},
    {DrawingOperation::paletteWrite, {.perCall_us = 20.0, .perPixel_us = 0.0}},
    {DrawingOperation::cellText, {.perCall_us = 25000.0, .perPixel_us = 1.0}},
    {DrawingOperation::clear, {.perCall_us = 1000.0, .perPixel_us = 0.25}},
    {DrawingOperation::bitTest, {.perCall_us = 0.0, .perPixel_us = 32.5}},
};

// An operation finds its cost at its own index: a row for every operation, in the
// enumeration's order.
constexpr bool drawingCostRowsInOrder() {
    for (std::size_t i = 0; i < std::size(drawingCostTable); ++i) {
        if (drawingCostTable[i].operation != static_cast<DrawingOperation>(i)) return false;
    }
    return true;
}
static_assert(std::size(drawingCostTable) == static_cast<std::size_t>(DrawingOperation::count),
              "drawingCostTable needs a row for every DrawingOperation");
static_assert(drawingCostRowsInOrder(), "drawingCostTable's rows follow the order of DrawingOperation");

constexpr const DrawingCost& drawingCost(DrawingOperation operation) {
    return drawingCostTable[static_cast<std::size_t>(operation)].cost;
}

// The time of one call of `operation` over `pixels` pixels (tests for bitTest).
constexpr double drawingTime_us(DrawingOperation operation, long pixels) {
    const DrawingCost& cost = drawingCost(operation);
    return cost.perCall_us + cost.perPixel_us * static_cast<double>(pixels);
}

}  // namespace pc
