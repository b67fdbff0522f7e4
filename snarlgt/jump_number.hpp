#pragma once
// The question number typed at the jump prompt.
#include <optional>
#include <string_view>

namespace snarlgate {

// The numeric value at the start of `line`, after any blanks (an optional sign, digits with an optional
// decimal point, an optional exponent after E or D); 0 when the line does not start with a
// number. Values too large for a double come out infinite.
double numericValue(std::string_view line);

// The question a typed line asks for: its numeric value rounded to the nearest whole number,
// halves to the even neighbour, when that lies in 1 to questionCount; otherwise none.
std::optional<int> jumpTarget(std::string_view line, int questionCount);

}  // namespace snarlgate
