#pragma once
// What a player types at a quiz's prompt, for the tests' scripts: one key a script line, as
// line input reads them, and the cases of the jump prompt that both quizzes are typed with.
#include <ostream>
#include <string>
#include <vector>

namespace support {

// The script line (no line end) that presses the key typing `c`: '\b' is Backspace.
inline std::string keyLine(char c) {
    if (c == '\b') return "key Backspace";
    if (c == ' ') return "key Space";
    return "key " + std::string(1, c);
}

// Lines typed at the jump prompt: those refused first, then the one that jumps. The test
// compares the run with one that typed `number` straight away.
struct JumpCase {
    const char* name;
    std::vector<std::string> refused;  // lines typed and refused, each ended by Enter
    std::string taken;                 // the line that jumps, as typed
    int number;                        // the question it jumps to
};
inline void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

}  // namespace support
