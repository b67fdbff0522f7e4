// "copy" in whole runs of the real plumw10 binary: the answered page to LPT1 and its printer
// notice, and at the final page the listing to c:\temp\plumw.txt and to real print queues.
#include <gtest/gtest.h>

#include "copy_printouts.hpp"
#include "play_run.hpp"
#include "print_spool.hpp"

namespace {

using namespace playtest;
using plumtest::asSpoolText;
using plumtest::pageCopyBytes;
using plumtest::putButton;
using plumtest::putPointer;

// Question 1 answered right, then "copy" clicked: what the page shows as it is copied.
TextDump copiedFirstPage() {
    TextDump page = firstQuestionPage();
    putVerdict(page, question(1), rightLetter(1), 1, 0);
    putAfterAnswer(page, "p");
    putButton(page, copyButton(), true);
    putPointer(page, pointerRow(copyButton()), pointerColumn(copyButton()));
    return page;
}

TEST(CopyInTheQuiz, TheAnsweredPageGoesToLpt1AsShownWithoutTheExplanation) {
    const ProgramRun run = play(intoQuiz() + answerWith(rightLetter(1)) + clickOn(copyButton()) + "snap copied\n");
    EXPECT_EQ(run.exitText, "script");
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), pageCopyBytes(copiedFirstPage()));
    // The copy is back at the answered page's wait, which has seen the release.
    TextDump after = copiedFirstPage();
    putButton(after, copyButton(), false);
    putPointer(after, pointerRow(copyButton()), pointerColumn(copyButton()));
    expectScreen(run.snap("copied"), after, "the page after the copy");
}

TEST(CopyInTheQuiz, APrinterSwitchedOffLeavesTheNoticeAloneThenCopyComesBackAndNextGoesOn) {
    const ProgramRun run =
        play(intoQuiz() + answerWith(rightLetter(1)) + "printer offline\n" + clickOn(copyButton()) +
             "snap notice\nkey x\nidle 3\nsnap after_key\n" + clickOn(nextButton()) + "snap question2\n");
    EXPECT_EQ(run.exitText, "script");
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), "");

    // The clear came after the white letter of the command, so the blanks are white on grey.
    EXPECT_TRUE(plumtest::matchesGolden(run.snap("notice"), "printer_notice")) << "the notice while it waits for a key";

    // After the key only "copy" comes back, at the first release the wait loop sees.
    TextDump afterKey = plumtest::goldenPage("printer_notice");
    afterKey.put(23, 1, blanks(73), onGrey(15));
    putButton(afterKey, copyButton(), false);
    putPointer(afterKey, pointerRow(copyButton()), pointerColumn(copyButton()));
    expectScreen(run.snap("after_key"), afterKey, "the notice after the key");

    // "next" works where it cannot be seen; the fetch takes the waiting key and drops it.
    const TextDump question2 = run.snap("question2");
    EXPECT_EQ(question2.text(1, 1, 5), pc::twoDigitField(2) + "  ");
    EXPECT_EQ(question2.text(4, 11, static_cast<int>(question(2).optionA.size())), question(2).optionA);
}

TEST(CopyInTheQuiz, TheFinalPageListsTheBankIntoCTempMadeForIt) {
    const ProgramRun run = play(throughTheWholeQuiz() + listingTo("f") + "snap listed\n");
    EXPECT_EQ(run.exitText, "script");
    EXPECT_EQ(support::readFile(run.out() / "drive_c" / "temp" / "plumw.txt"), plumtest::fileListingBytes());
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), "");
    const TextDump listed = run.snap("listed");
    EXPECT_EQ(listed.text(2, 1, 22), "Print to printer p, or");
    EXPECT_EQ(listed.text(3, 1, 31), "to c:\\temp\\plumw.txt file f,? f");
    EXPECT_EQ(listed.text(4, 1, 80), blanks(80)) << "c:\\temp was made without a word";
    EXPECT_EQ(listed.text(10, 1, 49), "Printed to file sucessfully (look under c:\\temp).");
    // Back at the final page's wait, with both its buttons drawn again.
    TextDump buttons = listed;
    putButton(buttons, copyButton(), false);
    putButton(buttons, exitButton(), false);
    putPointer(buttons, pointerRow(copyButton()), pointerColumn(copyButton()));
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(listed.text(row, 51, 30), buttons.text(row, 51, 30));
}

TEST(CopyInTheQuiz, QAtTheListingPromptEndsTheProgram) {
    const ProgramRun run = play(throughTheWholeQuiz() + listingTo("q"));
    EXPECT_EQ(run.exitText, "program 0");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(std::filesystem::exists(run.out() / "drive_c" / "temp"));
    EXPECT_EQ(support::readFile(run.out() / "lpt1.bin"), "");
}

// --- on a real print spool ---

class CopyInTheQuizOnASpool : public support::PrintSpoolTest {
protected:
    void SetUp() override {
        PrintSpoolTest::SetUp();
        if (!IsSkipped()) startSpool("plumwick-default", "plumwick-named");
    }
};

TEST_F(CopyInTheQuizOnASpool, TheDefaultPrinterGetsThePageCopyAndTheListingAsOneJobEach) {
    const ProgramRun run =
        play(throughTheWholeQuiz(clickOn(copyButton())) + listingTo("p") + "snap listed\n", "0", {"--lpt1", "cups:"});
    EXPECT_EQ(run.exitText, "script");
    const std::vector<std::string> jobs = printed("plumwick-default");
    ASSERT_EQ(jobs.size(), 2u) << server->logText();
    EXPECT_EQ(jobs[0], asSpoolText(pageCopyBytes(copiedFirstPage())));
    EXPECT_NE(jobs[0].find("╔════════╕"), std::string::npos) << "the pressed frame of \"copy\" prints as drawn";
    EXPECT_EQ(jobs[1], asSpoolText(plumtest::printerListingBytes()));
    EXPECT_EQ(run.snap("listed").text(10, 1, 40), "Print job finished -  check the printer.");
    EXPECT_TRUE(printed("plumwick-named").empty());
}

TEST_F(CopyInTheQuizOnASpool, LptOneCupsNameSendsTheListingToThatQueue) {
    const ProgramRun run =
        play(throughTheWholeQuiz() + listingTo("") + "snap listed\n", "0", {"--lpt1", "cups:plumwick-named"});
    EXPECT_EQ(printed("plumwick-named"), std::vector<std::string>{asSpoolText(plumtest::printerListingBytes())});
    EXPECT_TRUE(printed("plumwick-default").empty());
}

TEST_F(CopyInTheQuizOnASpool, WithNoSchedulerRunningTheCopyShowsThePrinterNotice) {
    server->stop();
    const ProgramRun run =
        play(intoQuiz() + answerWith(rightLetter(1)) + clickOn(copyButton()) + "snap notice\nkey x\n", "0",
             {"--lpt1", "cups:"});
    expectScreen(run.snap("notice"), plumtest::goldenPage("printer_notice"), "the notice");
}

}  // namespace
