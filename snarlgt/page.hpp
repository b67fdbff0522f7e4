#pragma once
// The pages, as the page flow hands from one to the next.
namespace snarlgate {

enum class Page {
    intro,
    questionLoopHead,  // the next background, then the next question page
    questionPage,      // the question frame and the next record (also after the jump)
    riddleFirstPage,
    riddleAnswer,
    riddleTextPage,
    finish,
};

}  // namespace snarlgate
