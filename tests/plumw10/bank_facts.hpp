#pragma once
// What the tests know of the built-in bank, read through the quiz's own reader: a question's
// record, its right letter and a wrong one. The tests that play the quiz take their letters
// and texts from here instead of writing them down, so that an edited question fails only the
// tests about that question; the answer key in bank_content_test.cpp is where a changed
// answer shows, by the question's number.
#include <cstddef>
#include <string>
#include <vector>

#include "bank_reader.hpp"
#include "bank_text.hpp"

namespace plumtest {

using plumwick::QuestionRecord;

constexpr int questionCount = 88;

// The 88 questions as readRecord gives them, not padded.
inline const std::vector<QuestionRecord>& bankQuestions() {
    static const std::vector<QuestionRecord> records = [] {
        std::vector<QuestionRecord> all;
        plumwick::BankReader reader(plumwickBankText);
        reader.restartBank();
        for (int i = 0; i < questionCount; ++i) {
            QuestionRecord r;
            reader.readRecord(r);
            all.push_back(r);
        }
        return all;
    }();
    return records;
}

// Question `number`, 1 to 88.
inline const QuestionRecord& question(int number) { return bankQuestions().at(static_cast<std::size_t>(number - 1)); }

// The record's seven texts in the bank's order: the question, options a to d, the answer and
// the explanation.
inline std::vector<std::string> textsOf(const QuestionRecord& r) {
    return {r.question, r.optionA, r.optionB, r.optionC, r.optionD, r.answer, r.explanation};
}

// The letter that answers question `number` right.
inline std::string rightLetter(int number) { return question(number).answer; }

// A letter that answers question `number` wrong: the first of "a" to "d" that is not right.
inline std::string wrongLetter(int number) { return rightLetter(number) == "a" ? "b" : "a"; }

}  // namespace plumtest
