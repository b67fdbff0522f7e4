#pragma once
// A quiz of the player's own (--bank FILE): the bank text's format, or CSV as spreadsheets save
// it, read and checked for the quiz's pages. Every problem is found in one reading and told at
// its place; a file with none is a bank the quiz plays as it plays its own.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "bank_reader.hpp"
#include "platform/file_problems.hpp"
#include "state.hpp"

namespace snarlgate {

constexpr int fewestQuestions = 2;
constexpr int mostQuestions = 99;  // the page's number has room for two digits
// The riddle pages' lines: the warm-up riddle's 12, its answer's 4, then 14 pages of 17.
constexpr int riddleLines = 12 + 4 + 14 * 17;
constexpr std::size_t ownBankLimit_bytes = 1024 * 1024;

struct OwnBank {
    // When the file has no problem: its items as the built-in bank lays them out (the
    // questions, the riddle lines if it brings them, the end record) and its shape.
    std::optional<TextBank> bank;
    BankShape shape;
    std::vector<pc::FileProblem> problems;
};

// The file `name` (CSV when its name ends in ".csv", in any case; the bank text otherwise)
// with the bytes `bytes`.
OwnBank readOwnBank(std::string_view name, std::string_view bytes);

}  // namespace snarlgate
