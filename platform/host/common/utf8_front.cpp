/*
 * Decodes the front of a byte string by taking the lead byte's payload bits, then six bits from
 * each following byte, and judges the value only once it is whole.
 */
#include "utf8_front.hpp"

namespace pc {

Utf8Front utf8Front(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return {Utf8Front::Kind::unfinished, 0, i};
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return {Utf8Front::Kind::broken, 0, i};
        code = code << 6 | (next & 0x3F);
    }
    // E0 82 A9 decodes to 0xA9, which is below 0x800 and would fit two bytes, so all three are
    // broken.
    const bool shortest = code >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (!shortest || surrogate || code > 0x10FFFF) return {Utf8Front::Kind::broken, 0, length};
    return {Utf8Front::Kind::character, code, length};
}

}  // namespace pc
