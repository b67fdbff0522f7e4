// "copy" in the answered state: the screen to LPT1, and the printer notice when LPT1 fails.
#include <gtest/gtest.h>

#include "copy.hpp"
#include "copy_console.hpp"
#include "copy_printouts.hpp"

namespace {

using namespace plumtest;

TEST(PageCopy, PrintsRows1To23AsTheyAreShownThen43EmptyLines) {
    CopyConsole run("");
    TextDump page;
    TextDump before;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        before = run.screen();
        plumwick::pageCopy(s);
    }));
    ASSERT_TRUE(before == page) << "the test page is not as meant:\n" << before.differences(page);

    const std::string printed = run.printed();
    EXPECT_EQ(printed, pageCopyBytes(page));
    // Spelled out: the pointer's cell prints as the pointer, a NUL cell as a blank, the
    // frames as their code page 437 characters, and nothing stands between two rows.
    const std::string row13 = printed.substr(12 * 82, 82);
    EXPECT_EQ(row13[resetPointerColumn - 1], '@');
    EXPECT_EQ(printed.substr(79, 3), " \r\n");
    EXPECT_EQ(printed.substr(21 * 82 + 50, 10), support::cp437("│  copy  ║"));
    EXPECT_EQ(printed.find("\r\n\r\n"), 23 * 82 - 2) << "the first empty line comes after row 23";
    EXPECT_EQ(printed.find("row 24"), std::string::npos);
    EXPECT_TRUE(run.screen() == before) << "the copy changed the screen:\n" << run.screen().differences(before);
}

TEST(PageCopy, EachCopyIsTheScreenOfItsMoment) {
    CopyConsole run("");
    TextDump first;
    TextDump second;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, first);
        plumwick::pageCopy(s);
        s.console.text.locate(16, 31);
        s.console.text.write("p");
        second = first;
        second.at(16, 31).ch = 'p';
        plumwick::pageCopy(s);
    }));
    EXPECT_EQ(run.printed(), pageCopyBytes(first) + pageCopyBytes(second)) << "two jobs, each the page of its moment";
}

struct PrinterFailure {
    const char* name;
    const char* state;  // as the headless script names it
};

class PageCopyPrinterFailure : public ::testing::TestWithParam<PrinterFailure> {};

TEST_P(PageCopyPrinterFailure, ClearsTheScreenForTheNoticeAndWaitsForAKeyThatItLeaves) {
    // The click during the notice must not end the wait; the key does and stays waiting.
    CopyConsole run(std::string("printer ") + GetParam().state +
                        "\n"
                        "idle 1\n"
                        "snap notice\n"
                        "click 320 100\n"
                        "key x\n"
                        "idle 3\n",
                    captureToFile, GetParam().name);
    TextDump page;
    std::optional<pc::Key> waiting;
    int pressesLeft = 0;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        s.console.mouse.status();     // lets the printer's state arrive
        s.console.text.setColour(4);  // the colour the clear paints its blanks in
        plumwick::pageCopy(s);
        waiting = s.console.keyboard.peekKey();
        pressesLeft = s.console.mouse.pressInfo(pc::MouseButton::left).count;
    }));

    TextDump notice = clearedQuizScreen(4);
    notice.at(25, 1) = {'Z', 0x07};  // the quiz never writes row 25, and the clear leaves it
    notice.put(22, 12, "PRINTER ERROR - ONLY PRINTS ON LPT1", onGrey(15));
    notice.put(23, 12, "CLICK NEXT ", onGrey(15));
    EXPECT_TRUE(run.snap("notice") == notice) << "while waiting:\n" << run.snap("notice").differences(notice);

    TextDump after = notice;
    after.put(23, 1, std::string(73, ' '), onGrey(15));
    putPointer(after, resetPointerRow, resetPointerColumn);  // drawn again by the click
    EXPECT_TRUE(run.screen() == after) << "after the key:\n" << run.screen().differences(after);

    ASSERT_TRUE(waiting.has_value()) << "the key was taken";
    EXPECT_EQ(waiting->ch, 'x');
    EXPECT_EQ(pressesLeft, 1) << "the click is left for the wait loop";
    EXPECT_EQ(run.printed(), "");
}

INSTANTIATE_TEST_SUITE_P(States, PageCopyPrinterFailure,
                         ::testing::Values(PrinterFailure{"NotReady", "offline"},
                                           PrinterFailure{"OutOfPaper", "paper-out"},
                                           PrinterFailure{"Faulty", "fault"}),
                         [](const ::testing::TestParamInfo<PrinterFailure>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(PageCopyPrinterFailure, EveryFailureOfARunShowsTheNoticeAndTheNextCopyPrints) {
    CopyConsole run("printer offline\nidle 1\nkey a\nkey b\nprinter ready\nidle 1\n");
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        s.console.mouse.status();
        plumwick::pageCopy(s);
        s.console.keyboard.takeKey();
        plumwick::pageCopy(s);
        s.console.keyboard.takeKey();
        s.console.mouse.status();
        plumwick::pageCopy(s);
    }));
    TextDump notice = clearedQuizScreen(15);
    notice.put(22, 12, "PRINTER ERROR - ONLY PRINTS ON LPT1", onGrey(15));
    notice.put(23, 1, std::string(73, ' '), onGrey(15));
    EXPECT_EQ(run.printed(), pageCopyBytes(notice)) << "only the third copy printed, and whole";
}

}  // namespace
