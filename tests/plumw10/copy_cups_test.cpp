// The page copy and the printer listing on a real print spool: a private scheduler whose
// queues save every job they print, LPT1 chosen as the quiz's launcher chooses it.
#include <gtest/gtest.h>

#include "copy.hpp"
#include "copy_console.hpp"
#include "copy_printouts.hpp"
#include "print_spool.hpp"

namespace {

using namespace plumtest;

const std::string defaultQueue = "plumwick-default";
const std::string namedQueue = "plumwick-named";

class CopyOnASpool : public support::PrintSpoolTest {
protected:
    // A scheduler with a raw default queue and a second one; `requestLimit_bytes` bounds
    // the size of a job it takes (0: no bound).
    void startSpool(long requestLimit_bytes = 0) {
        PrintSpoolTest::startSpool(defaultQueue, namedQueue, requestLimit_bytes);
    }
};

// "copy" on the final page, answered "p".
void printerListingFromFinalPage(plumwick::PlumwickState& s) {
    s.console.text.setColour(15);
    s.console.text.clear();
    plumwick::bankListing(s);
}

TEST_F(CopyOnASpool, TheDefaultPrinterGetsThePageAndTheListingAsOneJobEachInUtf8) {
    startSpool();
    CopyConsole run("key p\nkey Enter\n", printQueue());
    TextDump page;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        plumwick::pageCopy(s);
        printerListingFromFinalPage(s);
    }));
    EXPECT_EQ(run.screen().text(10, 1, 40), "Print job finished -  check the printer.");
    const std::vector<std::string> jobs = printed(defaultQueue);
    ASSERT_EQ(jobs.size(), 2u) << server->logText();
    EXPECT_EQ(jobs[0], asSpoolText(pageCopyBytes(page)));
    // The frame of "copy" as a printer shows it, in the 22nd printed line.
    EXPECT_NE(jobs[0].find("│  copy  ║"), std::string::npos);
    EXPECT_EQ(jobs[1], asSpoolText(printerListingBytes()));
    EXPECT_TRUE(printed(namedQueue).empty());
}

TEST_F(CopyOnASpool, ANamedQueueTakesTheListingAndTheDefaultNothing) {
    startSpool();
    CopyConsole run("key p\nkey Enter\n", printQueue("cups:" + namedQueue));
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        startQuiz(s);
        printerListingFromFinalPage(s);
    }));
    EXPECT_EQ(printed(namedQueue), std::vector<std::string>{asSpoolText(printerListingBytes())});
    EXPECT_TRUE(printed(defaultQueue).empty());
}

TEST_F(CopyOnASpool, WithNoSchedulerRunningBothCopiesShowTheirPrinterNotices) {
    startSpool();
    server->stop();  // the client still asks at its socket, where nothing answers now
    CopyConsole run("snap page_notice\nkey x\nidle 1\nkey p\nkey Enter\nsnap listing_notice\nkey Enter\n",
                    printQueue());
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        startQuiz(s);
        plumwick::pageCopy(s);
        s.console.keyboard.takeKey();
        printerListingFromFinalPage(s);
    }));
    EXPECT_EQ(run.snap("page_notice").text(22, 12, 35), "PRINTER ERROR - ONLY PRINTS ON LPT1");
    EXPECT_EQ(run.snap("listing_notice").text(23, 1, 60),
              "PRINTER ERROR - LPT1, printer not functioning PRESS ENTER ? ");
}

TEST_F(CopyOnASpool, AJobTheSpoolRefusesIsCancelledAndTheNextCopyArrivesWhole) {
    // Room for a page copy, not for the whole bank.
    constexpr long limit_bytes = 16 * 1024;
    ASSERT_LT(asSpoolText(pageCopyBytes(clearedQuizScreen())).size() * 2, std::size_t(limit_bytes));
    ASSERT_GT(asSpoolText(printerListingBytes()).size(), std::size_t(2 * limit_bytes));
    startSpool(limit_bytes);
    CopyConsole run("key p\nkey Enter\nsnap listing_notice\nkey Enter\n", printQueue());
    TextDump afterListing;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        printerListingFromFinalPage(s);
        afterListing = run.screen();
        plumwick::pageCopy(s);
    }));
    std::string row23 = "PRINTER ERROR - LPT1, printer not functioning - Check Print Manager.";
    row23.replace(46, 14, "PRESS ENTER ? ");
    EXPECT_EQ(run.snap("listing_notice").text(23, 1, 68), row23);

    EXPECT_EQ(printed(defaultQueue), std::vector<std::string>{asSpoolText(pageCopyBytes(afterListing))});
    const std::vector<support::SpoolJob> jobs = server->jobs(defaultQueue);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().state, IPP_JSTATE_COMPLETED);
    for (std::size_t i = 0; i + 1 < jobs.size(); ++i)
        EXPECT_EQ(jobs[i].state, IPP_JSTATE_CANCELED) << "the refused listing is not left waiting";
}

}  // namespace
