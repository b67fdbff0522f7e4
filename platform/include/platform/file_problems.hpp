#pragma once
// What is wrong in a file of the player's, told as compilers tell it: one problem a line,
// "FILE:LINE:COLUMN: what is wrong", in the order they stand in the file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct FileProblem {
    std::size_t at = 0;  // offset in the file's bytes
    std::string what;
};

// The lines for `problems` of the file `name` whose bytes are `bytes`, each ending in '\n'.
// Places are the editor's (player_text.hpp's placeOf, in the file's own encoding); problems at
// one place keep the order they were found in.
std::string problemLines(std::string_view name, std::string_view bytes, std::vector<FileProblem> problems);

}  // namespace pc
