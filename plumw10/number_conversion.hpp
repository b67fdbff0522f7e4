#pragma once
// The number in a typed line, as the jump reads it.
#include <string_view>

namespace plumwick {

// Skips leading blanks, takes the longest leading decimal number (an optional sign, digits,
// an optional point and fraction digits) and rounds it to the nearest integer, an exact half
// to the even neighbour: "1.5" -> 2, "2.5" -> 2, "12abc" -> 12, "-3.5" -> -4. A line with no
// such number gives 0. Values beyond the range of int are given as the nearest end of it.
int roundedNumber(std::string_view line);

}  // namespace plumwick
