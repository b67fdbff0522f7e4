// One player's whole run: 38 questions, the riddle and its 14 pages, the finish page, "EXIT".
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "golden_screens.hpp"

namespace snarltest {
namespace {

std::string questionSnap(int k) { return "question" + std::to_string(k); }
std::string pageSnap(int p) { return "riddle-page" + std::to_string(p); }

class FullRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Script script;
        script.nextClick(loweredNext);
        for (int k = 1; k <= 38; ++k) {
            script.snap(questionSnap(k));
            // Right and wrong answers in turn, so both marks come up all the way through.
            script.answer(k % 2 ? rightLetter(k) : wrongLetter(k)).nextClick();
        }
        script.snap("riddle").nextClick(loweredNext).snap("reveal");
        for (int p = 1; p <= 14; ++p) script.nextClick(loweredNext).snap(pageSnap(p));
        script.nextClick(loweredNext).snap("finish");
        script.line("move 600 10").line("down left");
        run = new ProgramRun(runSnarlgt(script));
    }
    static void TearDownTestSuite() { delete run; }
    static ProgramRun* run;
};
ProgramRun* FullRun::run = nullptr;

TEST_F(FullRun, QuestionsCycleTheThemesAndSwitchLineColoursAt26And37) {
    std::array<int, 4> colours{15, 15, 10, 10};
    for (int k = 1; k <= 38; ++k) {
        SCOPED_TRACE("question " + std::to_string(k));
        if (k == 26) colours[2] = 15;
        if (k == 37) colours[3] = 15;
        const Screen page = run->indexSnap(questionSnap(k));
        EXPECT_TRUE(hasThemePalette(page, (k - 1) % 8 + 1));
        Canvas expected;
        expected.questionPage(bankQuestion(k), k, colours);
        EXPECT_TRUE(sameIndexes(page, expected));
    }
}

// The colour a question line is drawn in, read off the page: the first pixel that is not
// the background's (the stripes use entries 96 and up). Left of the "EXIT" box only. -1 when
// the line shows nothing.
int drawnColour(const Screen& page, int top_px) {
    for (int y = top_px; y < top_px + 8; ++y)
        for (int x = 0; x < 272; ++x)
            if (page.at(x, y) < 96) return page.at(x, y);
    return -1;
}

bool endsASentence(const std::string& line) {
    const auto last = line.find_last_not_of(" ')");
    return last != std::string::npos && std::string_view(".?!").find(line[last]) != std::string_view::npos;
}

bool startsASentence(const std::string& line) {
    const auto first = line.find_first_not_of(" '(");
    return first != std::string::npos && (std::isupper(static_cast<unsigned char>(line[first])) ||
                                          std::isdigit(static_cast<unsigned char>(line[first])));
}

// Where a question changes colour from one shown line to the next, a sentence must end there:
// a sentence drawn half white, half green reads as two.
TEST_F(FullRun, QuestionLinesChangeColourOnlyBetweenSentences) {
    constexpr std::array<int, 4> lineTops_px{1, 10, 19, 28};
    for (int k = 1; k <= 38; ++k) {
        const snarlgate::TrickQuestion q = bankQuestion(k);
        const std::array<const std::string*, 4> lines{&q.line1, &q.line2, &q.line3, &q.line4};
        const Screen page = run->indexSnap(questionSnap(k));
        const std::string* above = nullptr;
        int aboveColour = -1;
        for (int i = 0; i < 4; ++i) {
            const int colour = drawnColour(page, lineTops_px[i]);
            if (colour < 0) continue;
            if (above && colour != aboveColour) {
                EXPECT_TRUE(endsASentence(*above) && startsASentence(*lines[i]))
                    << "question " << k << " changes colour within a sentence: \"" << *above << "\" / \"" << *lines[i]
                    << "\"";
            }
            above = lines[i];
            aboveColour = colour;
        }
    }
}

TEST_F(FullRun, TheRiddleStartsOnThemeTwoAndTheRevealAddsItsAnswerBelow) {
    const Screen first = run->indexSnap("riddle");
    EXPECT_TRUE(hasThemePalette(first, 2));
    EXPECT_TRUE(matchesGolden(first, "riddle_first_page"));

    const Screen reveal = run->indexSnap("reveal");
    EXPECT_TRUE(hasThemePalette(reveal, 2));
    EXPECT_TRUE(matchesGolden(reveal, "riddle_reveal"));
}

TEST_F(FullRun, FourteenTextPagesOf17LinesFollow) {
    for (int p = 1; p <= 14; ++p) {
        SCOPED_TRACE("text page " + std::to_string(p));
        const Screen page = run->indexSnap(pageSnap(p));
        EXPECT_TRUE(hasThemePalette(page, 2));
        EXPECT_TRUE(matchesGolden(page, riddlePageGolden(p)));
    }
}

TEST_F(FullRun, TheFinishPageHasThemeFourAndOnlyExit) {
    const Screen finish = run->indexSnap("finish");
    EXPECT_TRUE(hasThemePalette(finish, 4));
    for (int entry = 96; entry <= 255; ++entry) EXPECT_EQ(finish.pal[entry].blue, 18) << entry;
    EXPECT_TRUE(matchesGolden(finish, "finish"));
}

TEST_F(FullRun, ExitFromTheFinishPageEndsInTheTextMode) {
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->file("exit.txt"), "program 0\n");
    EXPECT_TRUE(run->has("final.txt"));
    EXPECT_FALSE(run->has("final.idx"));
    // The text mode found at start comes back cleared.
    std::string blankScreen;
    for (int row = 0; row < 25; ++row) blankScreen += std::string(80, ' ') + "\n";
    EXPECT_EQ(run->file("final.txt"), blankScreen);
}

}  // namespace
}  // namespace snarltest
