// Each golden page equals the tests' own copy of the page it replaces (run once with
// PCQUIZ_REBASELINE=1 to make the goldens from those copies).
#include <gtest/gtest.h>

#include "play_run.hpp"
#include "plumwick_screens.hpp"

namespace {

using namespace plumtest;

TEST(GoldenCopies, EachGoldenIsTheTestsOwnCopyOfThePage) {
    EXPECT_TRUE(golden::matchesText(asGoldenPage(openingPage()), goldenFile("opening_page")));
    EXPECT_TRUE(golden::matchesText(asGoldenPage(quizFrame()), goldenFile("quiz_frame")));

    // The final page without its rating and the pointer (final_page_test.cpp's copy).
    TextDump page = plumtest::clearedQuizScreen(15);
    page.put(1, 2, "P L U M W I C K  -  Finished at last.", onGrey(15));
    page.put(15, 2, "This program was written for your pleasure by Vantreel.", onGrey(0));
    page.put(17, 2, "If you know any more questions like these or you", onGrey(0));
    page.put(18, 2, "think any answers are wrong then please give me a call.", onGrey(0));
    putButton(page, playtest::exitButton(), false);
    putButton(page, playtest::copyButton(), false);
    EXPECT_TRUE(golden::matchesText(asGoldenPage(page), goldenFile("final_page")));

    // The printer notice of the page copy (copy_run_test.cpp's and copy_faults_test.cpp's copy).
    TextDump notice = plumtest::clearedQuizScreen(15);
    notice.put(22, 12, "PRINTER ERROR - ONLY PRINTS ON LPT1", onGrey(15));
    notice.put(23, 12, "CLICK NEXT ", onGrey(15));
    EXPECT_TRUE(golden::matchesText(asGoldenPage(notice), goldenFile("printer_notice")));

    // Start-up without a mouse driver (opening_page_test.cpp's copy).
    TextDump noMouse(' ', 0x07);
    noMouse.put(1, 1, "Mousedriver not installed.", 0x07);
    EXPECT_TRUE(golden::matchesText(asGoldenPage(noMouse), goldenFile("no_mouse")));
}

}  // namespace
