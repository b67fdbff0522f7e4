#include "page_flow.hpp"

#include "backgrounds.hpp"
#include "finish_page.hpp"
#include "intro_page.hpp"
#include "question_page.hpp"
#include "riddle_pages.hpp"
#include "state.hpp"

namespace snarlgate {

Page nextQuestionPage(SnarlgateState& s) {
    if (s.themeNumber >= 1 && s.themeNumber <= 8) paintBackground(s, s.themeNumber);
    if (s.themeNumber == 8) s.themeNumber = 0;
    ++s.pageCounter;
    // Only a count that passes through 26 or 37 of 38 here switches the colour, a bank of
    // another size at the same shares of it; a jump does not.
    if (s.pageCounter == colourSwitchPage(26, s.shape.questionCount)) s.lineColour[2] = 15;
    if (s.pageCounter == colourSwitchPage(37, s.shape.questionCount)) s.lineColour[3] = 15;
    return Page::questionPage;
}

int colourSwitchPage(int ofBuiltIn, int questionCount) {
    // The first page at or past that share: ofBuiltIn x questionCount / 38, rounded up.
    constexpr int builtInCount = 38;
    return (ofBuiltIn * questionCount + builtInCount - 1) / builtInCount;
}

void runPageFlow(SnarlgateState& s) {
    Page page = Page::intro;
    for (;;) {
        switch (page) {
            case Page::intro: page = showIntroPage(s); break;
            case Page::questionLoopHead: page = nextQuestionPage(s); break;
            case Page::questionPage: page = showQuestionPage(s); break;
            case Page::riddleFirstPage: page = startRiddle(s); break;
            case Page::riddleAnswer: page = revealRiddleAnswer(s); break;
            case Page::riddleTextPage: page = showRiddlePage(s); break;
            case Page::finish: page = showFinishPage(s); break;
        }
    }
}

}  // namespace snarlgate
