#pragma once
// The PC ROM fonts, generated at build time from the installed PC font files.
#include <array>
#include <cstdint>

namespace pc {

// 8 x 8 character font (graphics mode): 8 rows per code, top row first, bit 7 leftmost.
const std::array<std::uint8_t, 8>& romGlyph8x8(std::uint8_t code);

// 9 x 16 text-mode font (720 x 400): 16 rows per code, top row first, bit 8 leftmost of 9.
const std::array<std::uint16_t, 16>& textGlyph9x16(std::uint8_t code);

}  // namespace pc
