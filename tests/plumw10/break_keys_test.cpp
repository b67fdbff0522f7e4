// The break keys on the real plumw10 binary: once the quiz frame is built the listed
// combinations are swallowed; any other break combination still ends the run, as it does on
// the opening page, where nothing is trapped yet.
#include <gtest/gtest.h>

#include "play_run.hpp"

namespace {

struct BreakCase {
    const char* name;
    const char* locks;  // the headless host's lock state
    const char* key;
    bool swallowed;
};

class BreakKeysInTheQuiz : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakKeysInTheQuiz, AreSwallowedExactlyWhenListed) {
    const BreakCase& c = GetParam();
    const std::string script = std::string("click 16 160\n") +  // "next"
                               "idle 1\n" + "locks " + c.locks + "\n" + "key " + c.key + "\n" + "idle 1\n" +
                               "snap after\n";
    const support::ProgramRun run = support::runBinary(PLUMW10_BINARY, script, {}, c.name);
    if (c.swallowed) {
        EXPECT_EQ(run.exitText, "script") << "the quiz went on waiting";
        EXPECT_TRUE(run.hasSnap("after"));
    } else {
        EXPECT_EQ(run.exitText, "program 0") << "the break ended the run";
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.hasSnap("after"));
    }
    // Either way the frame stands as it was built.
    support::TextDump frame = plumtest::quizFrame();
    plumtest::putPointer(frame, plumtest::nextButton.row, plumtest::nextButton.column);
    const support::TextDump final = run.snap("final");
    for (const plumtest::ButtonPlace& b : plumtest::quizButtons)
        EXPECT_EQ(final.text(b.row, b.column, 3), frame.text(b.row, b.column, 3)) << b.caption;
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, BreakKeysInTheQuiz,
    ::testing::Values(
        // Ctrl+Break of the enhanced keyboard in all four lock states.
        BreakCase{"BreakNumCaps", "num+caps", "ctrl+break", true}, BreakCase{"BreakNoLock", "none", "ctrl+break", true},
        BreakCase{"BreakNum", "num", "ctrl+break", true}, BreakCase{"BreakCaps", "caps", "ctrl+break", true},
        // Ctrl+Scroll Lock with no lock or Caps Lock only; the other two states are not listed.
        BreakCase{"ScrollLockNoLock", "none", "ctrl+scrolllock", true},
        BreakCase{"ScrollLockCaps", "caps", "ctrl+scrolllock", true},
        BreakCase{"ScrollLockNum", "num", "ctrl+scrolllock", false},
        BreakCase{"ScrollLockNumCaps", "num+caps", "ctrl+scrolllock", false},
        // Ctrl+C with a lock on; with none it is not listed.
        BreakCase{"CtrlCNum", "num", "ctrl+c", true}, BreakCase{"CtrlCCaps", "caps", "ctrl+c", true},
        BreakCase{"CtrlCNumCaps", "num+caps", "ctrl+c", true}, BreakCase{"CtrlCNoLock", "none", "ctrl+c", false}),
    [](const ::testing::TestParamInfo<BreakCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BreakKeysOnTheOpeningPage, AreNotTrappedYet) {
    const support::ProgramRun run = playtest::playFile("break_on_opening_page");
    EXPECT_TRUE(playtest::endedByTheProgram(run));
    EXPECT_EQ(run.snap("final").text(2, 1, 15), "P l u m w i c k");
}

}  // namespace
