#pragma once
// The 320 x 200, 256-colour graphics screen (mode 13h): colour indexes, a palette of
// 6-bit red, green and blue, clipped drawing, and text in a 40 x 25 grid of 8 x 8 cells.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/drawing_costs.hpp"

namespace pc {

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;  // 0-63 each
    bool operator==(const PaletteEntry&) const = default;
};

class GraphicsScreen {
public:
    static constexpr int width_px = 320;
    static constexpr int height_px = 200;
    static constexpr int columns = 40;
    static constexpr int rows = 25;
    static constexpr int scrollBottomRow = rows;  // text scrolls the whole screen

    // Receives the time each drawing call takes (drawing_costs.hpp), once the call is done.
    using DrawingHook = std::function<void(double time_us)>;

    GraphicsScreen();

    // Drawing costs time only with a hook (the console's); without one it is free.
    void setDrawingHook(DrawingHook hook) { drawingHook_ = std::move(hook); }
    // Charges `count` bit tests of text drawn pixel by pixel from the font, as one call.
    void chargeBitTests(int count) { charge(DrawingOperation::bitTest, count); }

    // Every pixel to `colour`; the text cursor to 1, 1.
    void clear(std::uint8_t colour = 0);
    // Drawing; anything outside the screen is left out.
    void plot(int x_px, int y_px, std::uint8_t colour);
    // A straight line, both end points included.
    void line(int x1_px, int y1_px, int x2_px, int y2_px, std::uint8_t colour);
    // A filled box between two corners given in either order.
    void fillBox(int x1_px, int y1_px, int x2_px, int y2_px, std::uint8_t colour);
    std::uint8_t pixelAt(int x_px, int y_px) const;  // 0 outside the screen
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Palette register `index`, components kept to their low six bits as the DAC does.
    void setPalette(std::uint8_t index, int red, int green, int blue);
    const PaletteEntry& palette(std::uint8_t index) const { return palette_[index]; }
    const std::array<PaletteEntry, 256>& palette() const { return palette_; }
    // The standard VGA palette of a freshly set mode 13h.
    static const std::array<PaletteEntry, 256>& defaultPalette();
    void resetPalette();

    // Text in cells (row 1-25, column 1-40): each character paints its whole cell, the glyph
    // of the 8 x 8 font in `textColour`, the rest in colour 0. Writes at the text cursor
    // continue on the next row after column 40, and scroll the screen up from row 25.
    void locate(int row, int column);
    void setTextColour(std::uint8_t colour) { textColour_ = colour; }
    std::uint8_t textColour() const { return textColour_; }
    void write(std::string_view text);
    void lineBreak();
    void writeCell(int row, int column, std::uint8_t code);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // True after a character in column 40, while the cursor waits there for the next one.
    bool wrapPending() const { return wrapPending_; }

    std::uint64_t changeCount() const { return changes_; }

private:
    void scrollUp();
    void charge(DrawingOperation operation, long pixels) {
        if (drawingHook_) drawingHook_(drawingTime_us(operation, pixels));
    }
    void setPixel(int x_px, int y_px, std::uint8_t colour);
    void paintCell(int row, int column, std::uint8_t code);
    DrawingHook drawingHook_;
    std::vector<std::uint8_t> pixels_;
    std::array<PaletteEntry, 256> palette_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    std::uint8_t textColour_ = 15;
    std::uint64_t changes_ = 0;
};

}  // namespace pc
