// Each golden page equals the tests' own copy of the page it replaces (run once with
// PCQUIZ_REBASELINE=1 to make the goldens from those copies).
#include <gtest/gtest.h>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

// A Canvas holds only colour indexes, while a golden page is compared by indexes and palette, so
// the palette is put together here. Indexes 0 to 95 take the default palette and 96 to 255 the
// theme's entries: yellow text of index 14 is the same under any theme, a stripe of index 96 is
// not.
golden::PixelPage withTheme(const Canvas& canvas, int theme) {
    golden::PixelPage page;
    page.indexes = canvas.graphics().pixels();
    for (int i = 0; i < 256; ++i)
        page.palette[static_cast<std::size_t>(i)] = i < 96 ? pc::GraphicsScreen::defaultPalette()[static_cast<std::size_t>(i)]
                                                           : themeEntry(theme, i);
    return page;
}

// intro_page_test.cpp's copy.
Canvas introCanvas() {
    Canvas c;
    c.background().nextExitFrame();
    // Each title is drawn twice, the second copy one pixel to the right and on top of the first.
    // Swapping the two calls would leave the shadow's colour on top and change the page's indexes.
    c.pixelText("S N A R L G A T E   ", 0, 10, 14)
        .pixelText("S N A R L G A T E", 1, 10, 10)
        .pixelText("    by  Vantreel", 0, 20, 14)
        .pixelText("    by  Vantreel", 1, 20, 2)
        .pixelText("All of these questions are meant", 1, 50, 13)
        .pixelText("to trick you.", 1, 60, 13)
        .pixelText("It's very important to read", 1, 80, 13)
        .pixelText("each question carefully,", 1, 90, 13)
        .pixelText("making sure that you know", 1, 100, 13)
        .pixelText("what every word means.", 1, 110, 13)
        .pixelText("None of these questions require.", 1, 130, 13)
        .pixelText("mathematical ability.", 1, 140, 13)
        .pixelText("or great word power.", 1, 150, 13)
        .pixelText("<- Click here to continue", 50, 175, 14)
        .pixelText("Have fun!", 320, 190, 10);
    return c;
}

TEST(GoldenCopies, EachGoldenIsTheTestsOwnCopyOfThePage) {
    EXPECT_TRUE(golden::matchesPixels(withTheme(introCanvas(), 5), goldenFile("intro")));
    Canvas finish;
    EXPECT_TRUE(golden::matchesPixels(withTheme(finish.finishPage(), 4), goldenFile("finish")));
    // One canvas serves both riddle checks, so riddleAnswer starts from what riddleFirstPage left
    // on it; keep them in this order. The text pages below each start on a new Canvas.
    Canvas riddle;
    EXPECT_TRUE(golden::matchesPixels(withTheme(riddle.riddleFirstPage(), 2), goldenFile("riddle_first_page")));
    EXPECT_TRUE(golden::matchesPixels(withTheme(riddle.riddleAnswer(), 2), goldenFile("riddle_reveal")));
    for (int p = 1; p <= 14; ++p) {
        Canvas page;
        EXPECT_TRUE(golden::matchesPixels(withTheme(page.riddleTextPage(p), 2), goldenFile(riddlePageGolden(p))));
    }
}

}  // namespace
}  // namespace snarltest
