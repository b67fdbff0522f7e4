#include "final_rating.hpp"

#include <array>

namespace plumwick {

namespace {

struct RatingBand {
    int belowPercent;  // the band holds the percentages under this one
    Rating rating;
};

constexpr int anyPercent = 1000;

constexpr std::array<RatingBand, 6> ratingTable{{
    {50, {100, "You should read more and watch less TV."}},
    {60, {110, "You are about average"}},
    {70, {120, "You are above average"}},
    {80, {130, "You are a clever person."}},
    {90, {140, "You are very intelligent."}},
    {anyPercent, {150, "You are either a genius or you cheated!"}},
}};

}  // namespace

std::int16_t percentRight(long rightCount, long wrongCount) {
    // In whole numbers, so that a share of exactly one half per cent is seen as a half.
    const long long numerator = 100LL * rightCount;
    const long long denominator = static_cast<long long>(rightCount) + wrongCount;
    long long percent = numerator / denominator;
    const long long twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && percent % 2 == 1)) ++percent;
    return static_cast<std::int16_t>(percent);
}

bool enoughForRating(long answers, int questionCount) {
    return static_cast<long long>(answers) * builtInQuestionCount >
           static_cast<long long>(ratingAnswerThreshold) * questionCount;
}

Rating ratingFor(int percent) {
    for (const RatingBand& band : ratingTable)
        if (percent < band.belowPercent) return band.rating;
    return ratingTable.back().rating;
}

}  // namespace plumwick
