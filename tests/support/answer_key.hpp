#pragma once
// A bank's answer key: the right letter of each of its questions, written down once in the
// test of the bank's content, so that an answer edited in the bank fails that one test and
// names the question. The tests that play a quiz take their letters from the bank instead.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// `answers` (question 1 first) against `key`, the right letters ten questions a text: one line
// "question N's answer changed from X to Y" for each question that differs.
inline ::testing::AssertionResult matchesAnswerKey(const std::vector<std::string>& answers,
                                                   std::initializer_list<std::string_view> key) {
    std::string letters;
    for (std::string_view ten : key) letters += ten;
    std::string changes;
    if (answers.size() != letters.size())
        changes += "the bank has " + std::to_string(answers.size()) + " questions, the key " +
                   std::to_string(letters.size()) + "\n";
    for (std::size_t i = 0; i < answers.size() && i < letters.size(); ++i)
        if (answers[i] != std::string(1, letters[i]))
            changes += "question " + std::to_string(i + 1) + "'s answer changed from " + letters[i] + " to " +
                       answers[i] + "\n";
    if (changes.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << changes << "(an answer changed on purpose changes the key with it)";
}

}  // namespace support
