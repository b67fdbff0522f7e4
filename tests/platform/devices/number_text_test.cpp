/*
 * Pins the exact text of two number formats, blanks and signs included: one as wide as its number,
 * one with two places and a period.
 */
#include "platform/number_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, NumbersAreWrittenWithALeadingSignPlaceAndATrailingBlank) {
    const struct {
        long value;
        const char* text;
    } cases[] = {{5, " 5 "}, {0, " 0 "}, {12, " 12 "}, {-3, "-3 "}, {-99, "-99 "}, {32767, " 32767 "}};
    for (const auto& c : cases) EXPECT_EQ(pc::numberText(c.value), c.text) << c.value;
}

TEST(NumberText, TheTwoDigitFieldRightAlignsAndMarksOverflow) {
    const struct {
        long value;
        const char* text;
    } cases[] = {{6, " 6."}, {88, "88."}, {100, "%100."}, {-5, "-5."}};
    for (const auto& c : cases) EXPECT_EQ(pc::twoDigitField(c.value), c.text) << c.value;
}

}  // namespace
