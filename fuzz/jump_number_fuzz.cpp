// The number a typed jump line gives, against an exact decimal oracle: the longest leading
// number after blanks, rounded half to even on its digits, held to the range of int. Also the
// trick quiz's jump target: a question in range or none, never anything else.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "jump_number.hpp"
#include "number_conversion.hpp"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Works on the digit strings themselves: no floating point, no machine integer that can wrap.
long long oracle(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) negative = line[at++] == '-';
    std::string whole, fraction;
    while (at < line.size() && digit(line[at])) whole += line[at++];
    if (at < line.size() && line[at] == '.') {
        ++at;
        while (at < line.size() && digit(line[at])) fraction += line[at++];
    }
    if (whole.empty() && fraction.empty()) return 0;
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
    // Eleven digits are beyond int either way.
    constexpr long long beyond = 100'000'000'000LL;
    long long magnitude = whole.size() > 11 ? beyond : (whole.empty() ? 0 : std::stoll(whole));
    if (!fraction.empty()) {
        const bool above =
            fraction[0] > '5' || (fraction[0] == '5' && fraction.find_first_not_of('0', 1) != std::string::npos);
        const bool half = fraction[0] == '5' && !above;
        if (above || (half && magnitude % 2 == 1)) ++magnitude;
    }
    const long long value = negative ? -magnitude : magnitude;
    return std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (plumwick::roundedNumber(line) != oracle(line)) std::abort();

    constexpr int questionCount = 38;
    const std::optional<int> target = snarlgate::jumpTarget(line, questionCount);
    if (target && (*target < 1 || *target > questionCount)) std::abort();
    const double value = snarlgate::numericValue(line);
    if (std::isfinite(value) && std::fabs(value) < 1e6) {
        const double rounded = std::nearbyint(value);
        const bool inRange = rounded >= 1 && rounded <= questionCount;
        if (inRange != target.has_value() || (target && *target != static_cast<int>(rounded))) std::abort();
    }
    return 0;
}
