#pragma once
// How text from outside (an argument, a terminal's input) begins as UTF-8: a well-formed
// character, one cut short so far, or bytes that start none.
#include <cstddef>
#include <string_view>

namespace pc {

struct Utf8Front {
    enum class Kind {
        character,   // `code` in its shortest form, no surrogate, at most U+10FFFF
        unfinished,  // the start of a character whose other bytes have not come (yet)
        broken,      // no character: `length` bytes to pass over (at least 1)
    };
    Kind kind = Kind::broken;
    char32_t code = 0;
    std::size_t length = 1;  // the character's bytes, or the broken ones
};

// What stands at the front of `bytes` (not empty). A character broken off by a byte that
// cannot continue it is broken up to that byte, which may start the next.
Utf8Front utf8Front(std::string_view bytes);

}  // namespace pc
