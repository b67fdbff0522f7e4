#pragma once
// The PC character set and its Unicode equivalents.
#include <cstdint>
#include <string>

namespace pc {

// Unicode code point of a code page 437 character (0 is shown as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// UTF-8 of one character, and of a whole code page 437 text.
std::string utf8Of(char32_t codePoint);
std::string cp437ToUtf8(const std::string& text);

// Code page 437 code of a Unicode character, or -1 when the set has none.
int unicodeToCp437(char32_t codePoint);

}  // namespace pc
