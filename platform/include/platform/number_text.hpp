#pragma once
// How the console writes numbers.
#include <string>

namespace pc {

// An integer as the console prints it: a leading blank (or "-"), the digits, a trailing
// blank. 5 -> " 5 ", -3 -> "-3 ".
std::string numberText(long value);

// The number field "##." of a formatted row: right-aligned in two columns, then a period.
// A number too wide for the field is written whole after a "%" sign, as the console does.
std::string twoDigitField(long value);

}  // namespace pc
