// A build without CUPS: no print queue on LPT1. Asking for one is refused at the start in one
// line; the default printer is one that never answers, and says how to print to a file.
#include <gtest/gtest.h>

#include <string>

#include "headless_runs.hpp"
#include "platform/errors.hpp"
#include "print/printer_choice.hpp"

namespace {

TEST(NoPrintQueues, AskingForAQueueIsOneLineAndStatusTwoBeforeAnythingRuns) {
    for (const std::string queue : {"cups:", "cups:office"}) {
        const support::ProgramRun run = support::runBinary(PLUMW10_BINARY, "", {"--lpt1", queue}, "queue");
        EXPECT_EQ(run.status, 2) << queue;
        EXPECT_EQ(run.errors,
                  "plumw10: this build has no print queues (it was built without CUPS): --lpt1 FILE prints "
                  "to a file\n")
            << queue;
        EXPECT_FALSE(std::filesystem::exists(run.out())) << queue;
    }
}

TEST(NoPrintQueues, TheDefaultPrinterNeverAnswersAndSaysSoOnceAJob) {
    std::vector<std::string> said;
    auto printer = pc::makePrinterSink(std::nullopt, "LPT1", [&](const std::string& line) { said.push_back(line); });
    for (int job = 1; job <= 2; ++job) {
        for (int tries = 0; tries < 2; ++tries) {
            try {
                printer->write("a line\r\n");
                ADD_FAILURE() << "a printer that is not there took the bytes";
            } catch (const pc::DeviceError& error) {
                EXPECT_STREQ(error.what(), "Device timeout") << "the machine's own text";
            }
        }
        printer->cancelJob();
        ASSERT_EQ(said.size(), static_cast<std::size_t>(job)) << "one line a job";
        EXPECT_EQ(said.back(),
                  "LPT1: this build has no print queues (it was built without CUPS); print to a file with "
                  "--lpt1 FILE");
    }
}

TEST(NoPrintQueues, AFileOnLptOneStillTakesEveryByte) {
    const support::TempFolder folder;
    const std::string file = (folder.path() / "lpt1.bin").string();
    auto printer = pc::makePrinterSink(file);
    printer->write("P L U M W I C K\r\n");
    printer->endJob();
    printer.reset();
    EXPECT_EQ(support::readFile(file), "P L U M W I C K\r\n");
}

}  // namespace
