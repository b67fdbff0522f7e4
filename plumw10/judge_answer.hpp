#pragma once
// Judging a clicked option against the current record.

namespace plumwick {

struct PlumwickState;

// With commandLetter "a" to "d": shows the letter, the verdict, the right letter, the
// explanation and the progressive score, counts the answer and greets it with answerFeedback
// (twice for a wrong answer, once for a right one). Leaves the foreground light blue.
// With "q" ("exit" before answering): shows the "q" and ends the program.
void judgeAnswer(PlumwickState& s);

}  // namespace plumwick
