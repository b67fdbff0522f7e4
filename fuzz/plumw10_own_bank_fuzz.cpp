// Plumwick's own-quiz checker on any file, as CSV (first byte odd) or bank text: never a
// crash, and a bank comes out exactly when the checker has nothing to say, one the pages can
// show as they show the built-in one. The CSV reader on the same bytes: every field and
// mistake at a place inside the file, rows in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "own_bank.hpp"
#include "platform/csv_table.hpp"
#include "platform/file_problems.hpp"

namespace {

void checkCsvPlaces(std::string_view bytes) {
    const pc::CsvTable table = pc::readCsv(bytes);
    std::size_t last = 0;
    for (const pc::CsvRow& row : table.rows) {
        if (row.at > bytes.size() || row.at < last) std::abort();
        last = row.at;
        for (const pc::CsvField& field : row.fields)
            if (field.at > bytes.size() || pc::csvOffsetOf(bytes, field, field.text.size()) > bytes.size() + 1)
                std::abort();
    }
    for (const pc::CsvMistake& mistake : table.mistakes)
        if (mistake.at > bytes.size() || mistake.what.empty()) std::abort();
}

// What the question page relies on of every record of a bank that plays.
void checkPlayable(plumwick::QuestionBank bank) {
    const int count = bank.questionCount();
    if (count < plumwick::fewestQuestions || count > plumwick::mostQuestions) std::abort();
    for (int n = 1; n <= count + 1; ++n) {
        plumwick::QuestionRecord r;
        bank.readRecord(r);
        if (n > count) {
            if (r.number != plumwick::endRecordNumber) std::abort();
            break;
        }
        if (r.number != n || r.answer.size() != 1 || r.answer[0] < 'a' || r.answer[0] > 'd') std::abort();
        if (r.question.size() > plumwick::paddedQuestionLength) std::abort();
        for (const std::string* option : {&r.optionA, &r.optionB, &r.optionC, &r.optionD})
            if (option->size() > plumwick::paddedOptionLength || option->empty()) std::abort();
        // Rows 18 and 19 without their column 80, which nothing erases.
        if (r.explanation.size() > 159 || (r.explanation.size() > 79 && r.explanation[79] != ' ')) std::abort();
        for (const std::string* text : {&r.question, &r.optionA, &r.optionB, &r.optionC, &r.optionD, &r.explanation})
            for (char c : *text)
                if (c == '@' || (static_cast<unsigned char>(c) < 32) || c == 127) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool csv = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (csv) checkCsvPlaces(bytes);
    const plumwick::OwnBank own = plumwick::readOwnBank(csv ? "quiz.csv" : "quiz.txt", bytes);
    if (own.bank.has_value() != own.problems.empty()) std::abort();
    if (own.bank) checkPlayable(*own.bank);
    const std::string lines = pc::problemLines("quiz", bytes, own.problems);
    if (own.problems.empty() != lines.empty()) std::abort();
    return 0;
}
