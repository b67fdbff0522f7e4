#pragma once
// The IQ rating of the final page, from the share of right answers.
#include <cstdint>
#include <string_view>

namespace plumwick {

// More answers than this are needed for a rating, for the built-in bank's 88 questions; a
// bank of another size needs the same share of its size (enoughForRating).
constexpr int ratingAnswerThreshold = 50;
constexpr int builtInQuestionCount = 88;

// Whether `answers` earn a rating in a quiz of `questionCount` questions: more than 50 for 88,
// in whole numbers answers x 88 > 50 x questionCount (more than 1 answer for 2 questions,
// more than 5 for 10).
bool enoughForRating(long answers, int questionCount);

// The percentage of right answers among all, rounded to the nearest integer, an exact half to
// the even neighbour (89.5 -> 90, 49.5 -> 50, 62.5 -> 62). Needs at least one answer.
std::int16_t percentRight(long rightCount, long wrongCount);

struct Rating {
    std::int16_t iqRating;
    std::string_view verdict;
};

// The rating for a percentage of right answers: 100 below 50, then one step of 10 for each
// full ten per cent, up to 150 from 90 on.
Rating ratingFor(int percentRight);

}  // namespace plumwick
