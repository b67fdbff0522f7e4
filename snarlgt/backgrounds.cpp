#include "backgrounds.hpp"

#include <array>

#include "state.hpp"

namespace snarlgate {

namespace {

enum class RampIn { red, blue };

struct BackgroundTheme {
    RampIn rampIn;
    int rampStart;
    int red, green, blue;    // the components the ramp is not written into
    int firstRaisingEntry;   // the ramp goes up by 1 after this entry and every fourth after it
    bool keepsThemeTwoRamp;  // the ramp is the variable that outlives the painting
    bool blueIsTwiceThemeTwoRamp;
};

constexpr int firstEntry = 96;
constexpr int lastEntry = 255;
constexpr int raiseCount = 40;

// Theme 7's blue of 95 and theme 4's twice 41 reach the palette as their low six bits.
constexpr std::array<BackgroundTheme, 8> backgroundThemes{{
    {RampIn::red, 0, 0, 27, 11, 97, false, false},
    {RampIn::blue, 1, 0, 0, 0, 97, true, false},
    {RampIn::red, 3, 0, 20, 10, 97, false, false},
    {RampIn::red, 1, 0, 0, 0, 97, false, true},
    {RampIn::red, 0, 0, 28, 0, 97, false, false},
    {RampIn::red, 1, 0, 0, 0, 97, false, false},
    {RampIn::red, 3, 0, 0, 95, 97, false, false},
    {RampIn::red, 3, 0, 0, 10, 98, false, false},
}};

bool raisesRamp(const BackgroundTheme& theme, int entry) {
    const int step = entry - theme.firstRaisingEntry;
    return step >= 0 && step % 4 == 0 && step / 4 < raiseCount;
}

}  // namespace

void paintBackground(SnarlgateState& s, int theme) {
    const BackgroundTheme& t = backgroundThemes.at(theme - 1);
    pc::GraphicsScreen& screen = s.console.graphics;
    // The background covers the whole screen: what was drawn before is gone.
    s.console.guide.clearDrawnText();
    std::int16_t localRamp = 0;
    std::int16_t& ramp = t.keepsThemeTwoRamp ? s.themeTwoRamp : localRamp;
    ramp = static_cast<std::int16_t>(t.rampStart);
    const int blue = t.blueIsTwiceThemeTwoRamp ? 2 * s.themeTwoRamp : t.blue;
    for (int entry = firstEntry; entry <= lastEntry; ++entry) {
        const auto index = static_cast<std::uint8_t>(entry);
        screen.setPalette(index, t.rampIn == RampIn::red ? ramp : t.red, t.green,
                          t.rampIn == RampIn::blue ? ramp : blue);
        if (raisesRamp(t, entry)) ++ramp;
        const int column_px = entry - firstEntry;
        const int mirror_px = pc::GraphicsScreen::width_px - 1 - column_px;
        screen.line(column_px, 0, column_px, pc::GraphicsScreen::height_px - 1, index);
        screen.line(mirror_px, 0, mirror_px, pc::GraphicsScreen::height_px - 1, index);
    }
}

}  // namespace snarlgate
