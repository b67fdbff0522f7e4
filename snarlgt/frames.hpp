#pragma once
// The two button frames the pages draw over their backgrounds.
namespace snarlgate {

struct SnarlgateState;

// "a", "b", "c", "next" (not lowered), "EXIT" and the "Answer:" caption. Clears nothing.
void drawQuestionFrame(SnarlgateState& s);
// "next" lowered below the text, and "EXIT".
void drawNextExitFrame(SnarlgateState& s);
// "EXIT" alone.
void drawExitButton(SnarlgateState& s);

}  // namespace snarlgate
