// A build without CUPS: no print queue on LPT1. Asking for one is refused at the start in one
// line; the default printer is one that never answers, and says how to print to a file, or,
// as the launcher has it, the run's printout file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "headless_runs.hpp"
#include "platform/errors.hpp"
#include "print/printer_choice.hpp"

namespace {

TEST(NoPrintQueues, AskingForAQueueIsOneLineAndStatusTwoBeforeAnythingRuns) {
    // Both spellings are refused alike, the one with an empty queue name and the one that names a
    // queue.
    for (const std::string queue : {"cups:", "cups:office"}) {
        const support::ProgramRun run = support::runBinary(PLUMW10_BINARY, "", {"--lpt1", queue}, "queue");
        EXPECT_EQ(run.status, 2) << queue;
        EXPECT_EQ(run.errors,
                  "plumw10: this build has no print queues (it was built without CUPS): --lpt1 FILE prints "
                  "to a file\n")
            << queue;
        // The output folder does not exist either, so the refusal comes before the run has made
        // anything.
        EXPECT_FALSE(std::filesystem::exists(run.out())) << queue;
    }
}

// Each job tries to write twice and both tries throw, but the explaining line is said only at the
// first. cancelJob ends the job, so the next one says it again: one line after job 1, two after
// job 2.
TEST(NoPrintQueues, TheDefaultPrinterNeverAnswersAndSaysSoOnceAJob) {
    std::vector<std::string> said;
    auto printer = pc::makePrinterSink(std::nullopt, "LPT1", [&](const std::string& line) { said.push_back(line); });
    for (int job = 1; job <= 2; ++job) {
        for (int tries = 0; tries < 2; ++tries) {
            try {
                printer->write("a line\r\n");
                ADD_FAILURE() << "a printer that is not there took the bytes";
            } catch (const pc::DeviceError& error) {
                // The exception carries only the short machine text. The reason meant for the
                // player goes through the callback instead.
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

TEST(NoPrintQueues, AsTheLauncherHasItTheDefaultPrinterIsThePrintoutFile) {
    const support::TempFolder folder;
    std::vector<std::filesystem::path> written;
    auto printer = pc::makePrinterSink(
        std::nullopt, "plumw10", [](const std::string& line) { ADD_FAILURE() << line; },
        pc::PrintoutPlace{.lastFolder = folder.path(),
                          .written = [&](const std::filesystem::path& file) { written.push_back(file); },
                          .ignored = {}});
    // No home and no desktop settings, so no documents folder: drive C's folder.
    std::vector<std::pair<std::string, std::string>> saved;
    // Old values are saved before they are replaced, and a variable that was not set gets no
    // entry, which is how it ends up unset again below.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        setenv(name, (folder.path() / "none").c_str(), 1);
    }
    // The bytes are code page 437 and the printout is UTF-8: DA, C4 and B7 become U+250C, U+2500
    // and U+2556, and CR LF becomes a single LF.
    printer->write("\xda\xc4\xb7 P L U M W I C K\r\n");
    printer->endJob();
    // The environment is put back before the checks, because a failed ASSERT_EQ leaves the test at
    // once and would leave the changed values to later tests.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) unsetenv(name);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path(), folder.path());
    EXPECT_EQ(support::readFile(written[0]), "\u250c\u2500\u2556 P L U M W I C K\n");
}

TEST(NoPrintQueues, AFileOnLptOneStillTakesEveryByte) {
    const support::TempFolder folder;
    const std::string file = (folder.path() / "lpt1.bin").string();
    auto printer = pc::makePrinterSink(file);
    printer->write("P L U M W I C K\r\n");
    printer->endJob();
    // The sink is destroyed before the file is read. Unlike the printout above, this file keeps
    // the bytes as sent, CR LF included.
    printer.reset();
    EXPECT_EQ(support::readFile(file), "P L U M W I C K\r\n");
}

}  // namespace
