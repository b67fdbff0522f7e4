// How long each page of the bank takes to build at the pace of the drawing-cost table. The
// headless host counts drawing as virtual time, so a page's time is the run's clock between
// the input query that turned to it and the page's first poll. A change of the table or of
// the bank that takes a page out of its range fails here.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <vector>

#include "backgrounds.hpp"
#include "headless/script.hpp"
#include "headless/script_player.hpp"
#include "quiz_run.hpp"
#include "snarlgate.hpp"

namespace snarltest {
namespace {

// The run's clock at every input query.
struct QueryTimes : pc::RunObserver {
    void queried(pc::Console&, pc::InputQueryKind, double runTime_s) override { times_s.push_back(runTime_s); }
    std::vector<double> times_s;
};

// The time of each stretch of drawing in one whole run, in the order the pages came.
std::vector<double> drawingTimesOfRun(const Script& script) {
    support::TempFolder folder;
    QueryTimes queries;
    pc::ScriptPlayer host(pc::script::parse(script.text()), 0, &queries);
    pc::Console console(host, pc::ConsoleSettings{folder.path() / "drive_c", true});
    host.attach(console);
    try {
        snarlgate::run(console);
    } catch (const pc::ProgramEnd&) {
    }
    std::vector<double> times_s;
    double previous_s = 0;
    for (double at_s : queries.times_s) {
        if (at_s > previous_s) times_s.push_back(at_s - previous_s);
        previous_s = at_s;
    }
    return times_s;
}

struct Range {
    double least_s, most_s;
};
constexpr Range questionPage{0.25, 0.8}, judged{0.1, 0.4}, textPage{0.6, 1.5}, reveal{0.15, 0.3}, finish{0.3, 0.6},
    background{0.1, 0.3};

::testing::AssertionResult within(double time_s, Range range) {
    if (time_s >= range.least_s && time_s <= range.most_s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::fixed << std::setprecision(3) << time_s << " s, not within "
                                         << range.least_s << "-" << range.most_s << " s";
}

// The intro, then every question answered (all right or all wrong) and left by "next", the
// riddle, its reveal, the 14 text pages and the finish page.
Script wholeRun(bool rightAnswers) {
    Script script;
    script.nextClick(loweredNext);
    for (int k = 1; k <= 38; ++k) {
        script.answer(rightAnswers ? rightLetter(k) : wrongLetter(k)).nextClick();
    }
    for (int p = 0; p <= 15; ++p) script.nextClick(loweredNext);
    return script;
}

class PageTimes : public ::testing::TestWithParam<bool> {};

TEST_P(PageTimes, EveryPageOfTheBankBuildsInItsRange) {
    const std::vector<double> t = drawingTimesOfRun(wholeRun(GetParam()));
    // intro, 38 question pages with their judgements, the riddle, its reveal, 14 text pages, finish
    ASSERT_EQ(t.size(), 1u + 2 * 38 + 1 + 1 + 14 + 1);
    std::size_t i = 1;
    for (int k = 1; k <= 38; ++k) {
        EXPECT_TRUE(within(t[i++], questionPage)) << "question page " << k;
        EXPECT_TRUE(within(t[i++], judged)) << "judged question " << k;
    }
    // The riddle's first page comes with the question frame and the background the
    // question-loop head paints before the riddle takes over.
    EXPECT_TRUE(within(t[i++], textPage)) << "the riddle's first page";
    EXPECT_TRUE(within(t[i++], reveal)) << "the riddle's answer";
    for (int p = 1; p <= 14; ++p) EXPECT_TRUE(within(t[i++], textPage)) << "riddle text page " << p;
    EXPECT_TRUE(within(t[i++], finish)) << "finish page";
    std::ostringstream shown;
    shown << std::fixed << std::setprecision(3) << "intro " << t[0] << " s, question 1 " << t[1] << " s, judged "
          << t[2] << " s, riddle " << t[77] << " s, reveal " << t[78] << " s, text page 1 " << t[79] << " s, finish "
          << t[93] << " s";
    RecordProperty("times", shown.str());
}

INSTANTIATE_TEST_SUITE_P(RightAndWrongAnswers, PageTimes, ::testing::Values(true, false),
                         [](const auto& caseInfo) { return caseInfo.param ? "Right" : "Wrong"; });

TEST(PageTimes, EachBackgroundAloneTakesItsTime) {
    QuizConsole quiz;
    for (int theme : {2, 1, 3, 4, 5, 6, 7, 8}) {
        const double start_s = quiz.host.secondsSinceMidnight();
        snarlgate::paintBackground(quiz.s, theme);
        EXPECT_TRUE(within(quiz.host.secondsSinceMidnight() - start_s, background)) << "theme " << theme;
    }
}

}  // namespace
}  // namespace snarltest
