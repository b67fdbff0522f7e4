#include "jump_number.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace snarlgate {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

double numericValue(std::string_view line) {
    // Take the longest prefix that reads as a number, then let strtod convert it; the
    // prefix is built by hand so that "D" exponents count and hex or "inf" do not.
    std::string number;
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0.0;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) number += line[at++];
    std::size_t digits = 0;
    while (at < line.size() && isDigit(line[at])) number += line[at++], ++digits;
    if (at < line.size() && line[at] == '.') {
        number += line[at++];
        while (at < line.size() && isDigit(line[at])) number += line[at++], ++digits;
    }
    if (digits == 0) return 0.0;
    if (at < line.size() && std::string_view("eEdD").find(line[at]) != std::string_view::npos) {
        std::size_t exponentAt = at + 1;
        std::string exponent = "e";
        if (exponentAt < line.size() && (line[exponentAt] == '+' || line[exponentAt] == '-'))
            exponent += line[exponentAt++];
        if (exponentAt < line.size() && isDigit(line[exponentAt])) {
            while (exponentAt < line.size() && isDigit(line[exponentAt])) exponent += line[exponentAt++];
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

std::optional<int> jumpTarget(std::string_view line, int questionCount) {
    const double value = numericValue(line);
    // Checked before rounding, so that no value is too large to round.
    if (!(value >= 0.5 && value <= questionCount + 0.5)) return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    const int n = static_cast<int>(whole);
    if (n < 1 || n > questionCount) return std::nullopt;
    return n;
}

}  // namespace snarlgate
