/*
 * Checks how a typed line becomes a jump target: numericValue reads the number at its start, and
 * jumpTarget rounds and range-checks the line.
 */
#include "jump_number.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace snarlgate {
namespace {

TEST(JumpNumber, TypedLinesRoundHalvesToEvenAndOnlyOneTo38Count) {
    const struct {
        const char* typed;
        int want;  // 0: asked again
    } cases[] = {
        {"1", 1},     {"38", 38},      {"0", 0},      {"39", 0},   {"-3", 0},    {"", 0},
        {"ten", 0},   {"2.5", 2},      {"3.5", 4},    {"0.5", 0},  {"1.5", 2},   {"38.5", 38},
        {"38.51", 0}, {"0.51", 1},     {"12abc", 12}, {"7 8", 7},  {"+9", 9},    {".5e1", 5},
        {"1e1", 10},  {"2D1", 20},     {"3e", 3},     {"4e+", 4},  {"1e400", 0}, {"99999999999999999999", 0},
        {"-0", 0},    {".", 0},        {"-", 0},      {"&H10", 0}, {"inf", 0},   {"nan", 0},
        {"  5", 5},   {"37.4999", 37},
    };
    for (const auto& c : cases) {
        // A refused line gives no value, which value_or turns into 0, itself never a valid target.
        // Rounding comes before the range check: 38.5 becomes 38 and counts, 38.51 becomes 39 and
        // does not.
        const std::optional<int> n = jumpTarget(c.typed, 38);
        EXPECT_EQ(n.value_or(0), c.want) << '"' << c.typed << '"';
    }
}

TEST(JumpNumber, TheNumericValueIsTheNumberTheLineStartsWith) {
    EXPECT_DOUBLE_EQ(numericValue("2.75 apples"), 2.75);
    EXPECT_DOUBLE_EQ(numericValue("-1.5e2"), -150.0);
    EXPECT_DOUBLE_EQ(numericValue("x1"), 0.0);
    // Overflow gives infinity, not an error.
    EXPECT_TRUE(std::isinf(numericValue("1e999")));
}

}  // namespace
}  // namespace snarlgate
