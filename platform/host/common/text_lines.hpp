#pragma once
// The text screen as lines of UTF-8, for hosts that hand it on as text.
#include <string>

#include "platform/text_screen.hpp"

namespace pc {

// Row `row` (1-25): its 80 characters as Unicode, a NUL cell as a blank.
std::string textRowUtf8(const TextScreen& screen, int row);

// The rows down to the last one that holds anything, each without its trailing blanks and
// ended by a line feed; empty for a blank screen.
std::string textScreenLines(const TextScreen& screen);

}  // namespace pc
