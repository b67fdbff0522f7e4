/*
 * Formats whole numbers with a trailing blank, or right-aligned in two places with a point.
 */
#include "platform/number_text.hpp"

namespace pc {

std::string numberText(long value) {
    if (value < 0) return "-" + std::to_string(-value) + " ";
    return " " + std::to_string(value) + " ";
}

std::string twoDigitField(long value) {
    std::string digits = std::to_string(value);
    // 7 gives " 7.", 123 gives "%123.".
    if (digits.size() > 2) return "%" + digits + ".";
    return std::string(2 - digits.size(), ' ') + digits + ".";
}

}  // namespace pc
