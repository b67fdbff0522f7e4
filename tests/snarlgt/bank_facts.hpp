#pragma once
// What the tests know of the built-in bank, read through the quiz's own reader: a question's
// record, its right letter and a wrong one. The tests that play the quiz take their letters
// and texts from here instead of writing them down, so that an edited question fails only the
// tests about that question; the answer key in bank_text_test.cpp is where a changed answer
// shows, by the question's number.
#include <string_view>

#include "bank_reader.hpp"
#include "question_page.hpp"
#include "state.hpp"

extern const std::string_view snarlgateBankText;

namespace snarltest {

constexpr int questionCount = 38;

// The built-in bank's question `number` (1-38), read as the quiz reads it from the start.
inline snarlgate::TrickQuestion bankQuestion(int number) {
    snarlgate::TextBank bank = snarlgate::loadBank(snarlgateBankText);
    snarlgate::TrickQuestion q;
    for (int i = 0; i < number; ++i) q = snarlgate::readTrickQuestion(bank);
    return q;
}

// The letter that answers question `number` right.
inline char rightLetter(int number) { return bankQuestion(number).answer.at(0); }

// A letter that answers question `number` wrong: the first of "a" to "c" that is not right.
inline char wrongLetter(int number) { return rightLetter(number) == 'a' ? 'b' : 'a'; }

}  // namespace snarltest
