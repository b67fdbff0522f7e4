/*
 * Paints backgrounds on a test console and reads back the pixels and palette entries they leave.
 * Each test paints theme 2 before theme 4, because themeTwoRamp in the state carries a value from
 * one to the other. The fixture is built anew for each test, so no ramp is left over from another
 * test.
 */
#include "backgrounds.hpp"

#include <gtest/gtest.h>

#include "quiz_run.hpp"
#include "state.hpp"

namespace snarlgate {
namespace {

using snarltest::hasThemePalette;
using snarltest::screenOf;

class Backgrounds : public ::testing::Test {
protected:
    snarltest::QuizConsole quiz;
    pc::Console& console = quiz.console;
    SnarlgateState& s = quiz.s;
};

TEST_F(Backgrounds, EveryThemeSetsItsRampAndMirroredStripesOverTheWholeScreen) {
    // Theme 2 first, as the quiz always paints it before theme 4 takes its blue from it.
    for (int theme : {2, 1, 3, 4, 5, 6, 7, 8}) {
        // Covers the screen in colours below 96, so a pixel the background misses keeps its 3 or
        // 15 and fails.
        console.graphics.clear(3);
        console.graphics.fillBox(100, 50, 200, 120, 15);
        paintBackground(s, theme);
        EXPECT_TRUE(hasThemePalette(screenOf(console.graphics), theme));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(console.graphics.pixelAt(x, y), 96 + std::min(x, 319 - x))
                    << "theme " << theme << " at " << x << ", " << y;
    }
}

TEST_F(Backgrounds, EntriesAtTheEndsOfTheRamps) {
    paintBackground(s, 2);
    const struct {
        int theme, entry;
        pc::PaletteEntry rgb;
    } cases[] = {
        {1, 96, {0, 27, 11}},   {1, 97, {0, 27, 11}},   {1, 98, {1, 27, 11}},  {1, 253, {39, 27, 11}},
        {1, 254, {40, 27, 11}}, {1, 255, {40, 27, 11}}, {2, 96, {0, 0, 1}},    {2, 255, {0, 0, 41}},
        {4, 96, {1, 0, 18}},    {4, 255, {41, 0, 18}},  {7, 96, {3, 0, 31}},   {7, 255, {43, 0, 31}},
        {8, 98, {3, 0, 10}},    {8, 99, {4, 0, 10}},    {8, 251, {42, 0, 10}}, {8, 254, {42, 0, 10}},
        {8, 255, {43, 0, 10}},
    };
    // In theme 1 red climbs from 0 to 40 over 160 entries, about a level every four. Entry 98 is
    // half a level up: theme 1 already shows 1, theme 8 still 3 until entry 99, so the rounding is
    // pinned too.
    for (const auto& c : cases) {
        paintBackground(s, c.theme);
        const pc::PaletteEntry& got = console.graphics.palette(static_cast<std::uint8_t>(c.entry));
        EXPECT_EQ(got, c.rgb) << "theme " << c.theme << " entry " << c.entry << ": (" << int(got.red) << ", "
                              << int(got.green) << ", " << int(got.blue) << ")";
    }
}

TEST_F(Backgrounds, ThemeTwoKeepsItsRampForThemeFourLaterOn) {
    paintBackground(s, 2);
    EXPECT_EQ(s.themeTwoRamp, 41);
    for (int theme : {3, 1, 5, 8}) paintBackground(s, theme);
    paintBackground(s, 4);
    for (int entry = 96; entry <= 255; ++entry)
        EXPECT_EQ(console.graphics.palette(static_cast<std::uint8_t>(entry)).blue, 18) << entry;
    EXPECT_EQ(s.themeTwoRamp, 41);
}

}  // namespace
}  // namespace snarlgate
