#pragma once
// The question bank text, embedded into the program when it is built.
#include <string_view>

extern const std::string_view plumwickBankText;
