// Snarlgate played from the keyboard alone on the real binary: Shift+Tab, Tab and Space from
// the intro to question 1 answered and "next"; the hidden jump's prompt takes Space as typed.
// In this process: each wait tells the page guide its buttons in reading order, and the page's
// pixel and cell text reach the guide, the old page's wiped with it, and the verdict's word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/page_text.hpp"
#include "quiz_run.hpp"

namespace snarltest {
namespace {

// Each page's first poll comes before its wait tells the guide its places: a key line waits
// for the next one.
constexpr const char* pageStart = "idle 1";

// The intro's places are "EXIT" and "next"; from the pointer beside "next", Shift+Tab goes to it.
Script& introNextByKeys(Script& script) {
    return script.line(pageStart).line("key Shift+Tab").line("key Space").line(pageStart);
}

// From below the answers (where the intro's "next" leaves the pointer) Tab comes round to
// "EXIT", the first place, then "a", "b", "c".
Script& answerByKeys(Script& script, char letter) {
    for (int i = 0; i < 2 + (letter - 'a'); ++i) script.line("key Tab");
    return script.line("key Space").line(pageStart);
}

TEST(KeyboardPlay, FromTheIntroToQuestion1AnsweredAndNextByKeysAlone) {
    Script script;
    introNextByKeys(script);
    answerByKeys(script, rightLetter(1)).snap("answered");
    // From the answer, "next" is the place that follows it.
    script.line("key Tab").line("key Space").line(pageStart).snap("question2");
    const ProgramRun run = runSnarlgt(script);
    EXPECT_TRUE(sameIndexes(run.indexSnap("answered"), judgedQuestion(1, true)));
    const Screen second = run.indexSnap("question2");
    EXPECT_TRUE(hasThemePalette(second, 2));
    Canvas expected;
    expected.questionPage(bankQuestion(2), 2, {15, 15, 10, 10});
    EXPECT_TRUE(sameIndexes(second, expected));
    EXPECT_EQ(run.exitText, "script");
}

TEST(KeyboardPlay, TheJumpPromptTakesSpaceAsTypedAndTabAsNoCharacter) {
    // The pointer on "a" first: a click there would judge the question the jump shows.
    Script script;
    introNextByKeys(script).line("key Tab").line("key Tab").line("key j").line("idle 3");
    for (const char* key : {"key 2", "key Space", "key Tab", "key Space", "key 5", "key Enter"}) script.line(key);
    script.line("idle 3").snap("jumped");
    const ProgramRun run = runSnarlgt(script);
    // "2 5" asks for question 2: the blanks were typed, and nothing was clicked.
    Canvas expected;
    expected.questionPage(bankQuestion(2), 2, {15, 15, 10, 10});
    EXPECT_TRUE(sameIndexes(run.indexSnap("jumped"), expected));
}

std::vector<std::string> placeNames(const pc::Console& console) {
    std::vector<std::string> names;
    for (const pc::ClickPlace& place : console.guide.clickPlaces()) names.push_back(place.name);
    return names;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(KeyboardPlay, EachWaitTellsThePageGuideItsButtonsAndThePagesText) {
    Script intro;
    intro.line(pageStart);
    const ProcessRun atIntro(intro);
    EXPECT_EQ(placeNames(*atIntro.console), (std::vector<std::string>{"EXIT", "next"}));
    const std::vector<std::string> introText = pc::pageText(*atIntro.console);
    EXPECT_TRUE(hasLine(introText, "All of these questions are meant")) << introText.size() << " lines";
    EXPECT_TRUE(hasLine(introText, "Have fun!"));

    Script question;
    introNextByKeys(question);
    const ProcessRun atQuestion(question);
    EXPECT_EQ(placeNames(*atQuestion.console), (std::vector<std::string>{"EXIT", "a", "b", "c"}));
    const snarlgate::TrickQuestion q = bankQuestion(1);
    const std::vector<std::string> text = pc::pageText(*atQuestion.console);
    for (const std::string& shown : {q.line1, q.optionA, q.optionB, q.optionC, std::string("Answer:")})
        EXPECT_TRUE(hasLine(text, shown)) << shown;
    EXPECT_FALSE(hasLine(text, "Have fun!")) << "the intro's text went with its page";

    // The verdict is drawn as a tick or a cross; its word reads before the answer's line.
    for (const bool right : {true, false}) {
        Script answered;
        const char letter = right ? rightLetter(1) : static_cast<char>('a' + (rightLetter(1) - 'a' + 1) % 3);
        answerByKeys(introNextByKeys(answered), letter);
        const ProcessRun atVerdict(answered);
        const std::vector<std::string> lines = pc::pageText(*atVerdict.console);
        const auto at = [&](const std::string& t) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].find(t) != std::string::npos) return i;
            return lines.size();
        };
        const std::string verdict = right ? "right" : "wrong";
        EXPECT_LT(at(verdict), at("Answer:")) << verdict;
        EXPECT_EQ(at(right ? "wrong" : "right"), lines.size()) << "only the verdict given";
    }
}

}  // namespace
}  // namespace snarltest
