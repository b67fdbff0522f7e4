/*
 * Turns the leading number of a typed line into an int in one pass from left to right. The whole
 * part is gathered as a number, while the fraction is only classed against one half, so no
 * floating point is involved. Rounding and the sign come last.
 */
#include "number_conversion.hpp"

#include <cstddef>
#include <limits>

namespace plumwick {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int roundedNumber(std::string_view line) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    bool negative = false;
    if (line[at] == '+' || line[at] == '-') negative = line[at++] == '-';

    // The whole part, held saturated: anything that large is refused however it rounds.
    constexpr long long ceiling = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long whole = 0;
    bool anyDigit = false;
    for (; at < line.size() && isDigit(line[at]); ++at) {
        anyDigit = true;
        // Testing before multiplying keeps whole at 21474836479 or less, so long digit strings
        // cannot overflow it.
        if (whole < ceiling) whole = whole * 10 + (line[at] - '0');
    }
    // The fraction is rounded on its digits, so a half is seen exactly as a half.
    enum class Fraction { none, belowHalf, half, aboveHalf } fraction = Fraction::none;
    if (at < line.size() && line[at] == '.') {
        ++at;
        if (at < line.size() && isDigit(line[at])) {
            anyDigit = true;
            const char first = line[at++];
            bool restNonZero = false;
            for (; at < line.size() && isDigit(line[at]); ++at) restNonZero = restNonZero || line[at] != '0';
            if (first < '5')
                fraction = Fraction::belowHalf;
            else if (first > '5' || restNonZero)
                fraction = Fraction::aboveHalf;
            else
                fraction = Fraction::half;
        }
    }
    // A lone "-" or "." ends here, as does "abc"; ".5" has a digit and rounds to the even 0.
    if (!anyDigit) return 0;

    if (fraction == Fraction::aboveHalf || (fraction == Fraction::half && whole % 2 == 1)) ++whole;
    // The ceiling is one above the largest int, so its negative is exactly the smallest int; only
    // the positive side needs the check below.
    if (whole > ceiling) whole = ceiling;
    const long long value = negative ? -whole : whole;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace plumwick
