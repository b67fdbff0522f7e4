/*
 * Formats whole numbers: one form with a sign or blank in front and a blank behind, the other
 * right-aligned before a full stop.
 */
#include "platform/number_text.hpp"

namespace pc {

std::string numberText(long value) {
    std::string text(1, value < 0 ? '-' : ' ');
    text.append(std::to_string(value < 0 ? -value : value));
    text.push_back(' ');
    return text;
}

// 7 gives " 7.", and 123, too wide, gives "%123.".
std::string twoDigitField(long value) {
    const std::string digits = std::to_string(value);
    std::string field;
    if (digits.size() > 2) {
        field.push_back('%');
    } else {
        field.append(2 - digits.size(), ' ');
    }
    field.append(digits);
    field.push_back('.');
    return field;
}

}  // namespace pc
