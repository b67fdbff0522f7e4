#pragma once
// A quiz of the player's own (--bank FILE): the bank text's format, or CSV as spreadsheets save
// it, read and checked for the quiz's pages. Every problem is found in one reading and told at
// its place; a file with none is a bank the quiz plays as it plays its own.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_problems.hpp"
#include "question_bank.hpp"

namespace plumwick {

constexpr int fewestQuestions = 2;
constexpr int mostQuestions = 99;  // the question page numbers its question in two digits
// Far more than 99 questions of the longest texts take, even as CSV.
constexpr std::size_t ownBankLimit_bytes = 1024 * 1024;

struct OwnBank {
    std::optional<QuestionBank> bank;  // when the file has no problem
    std::vector<pc::FileProblem> problems;
    int questionCount = 0;  // the questions the file holds, playable or not
};

// The file `name` (whose name says its format: CSV when it ends in ".csv", in any case; the
// bank text otherwise) with the bytes `bytes`.
OwnBank readOwnBank(std::string_view name, std::string_view bytes);

}  // namespace plumwick
