// A build without SDL2: no window. A program that needs one, or a run that asks for one,
// ends at once with one line that says so; a terminal is still used where there is one (the
// tmux check plays on it).
#include <gtest/gtest.h>

#include <string>

#include "headless_runs.hpp"

namespace {

TEST(NoWindow, WithoutATerminalTheRunEndsInOneLineThatSaysWhy) {
    const std::string noWindow = "this build has no window (it was built without SDL2)";
    const struct {
        const char* binary;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {PLUMW10_BINARY, {}, "plumw10: " + noWindow + ", and standard input and output are not a terminal\n"},
        {PLUMW10_BINARY, {"--window"}, "plumw10: " + noWindow + "\n"},
        {SNARLGT_BINARY, {}, "snarlgt: " + noWindow + "\n"},
    };
    for (const auto& c : cases) {
        const support::ProgramRun run = support::runCommandLine(c.binary, c.args);
        EXPECT_EQ(run.status, 1) << c.err;
        EXPECT_EQ(run.errors, c.err);
    }
}

}  // namespace
