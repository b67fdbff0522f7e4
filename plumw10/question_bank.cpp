/*
 * Keeps the questions in memory behind one read position. The built-in bank is parsed in text
 * order, glyph rows before records, and its end record is dropped because the constructor appends
 * one itself.
 */
#include "question_bank.hpp"

#include "bank_text.hpp"
#include "platform/errors.hpp"

namespace plumwick {

QuestionBank::QuestionBank(const std::array<std::uint8_t, pointerGlyphRows>& pointerGlyph,
                           std::vector<QuestionRecord> questions)
    : pointerGlyph_(pointerGlyph), records_(std::move(questions)) {
    // The end record as the built-in bank has it; only its number is ever looked at.
    records_.push_back({endRecordNumber, "a", "b", "c", "d", "e", "f", "g"});
}

QuestionBank QuestionBank::builtIn() {
    BankReader reader(plumwickBankText);
    std::array<std::uint8_t, pointerGlyphRows> glyph{};
    for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(reader.readNumber());
    std::vector<QuestionRecord> questions;
    for (;;) {
        QuestionRecord record;
        reader.readRecord(record);
        if (record.number == endRecordNumber) break;
        questions.push_back(std::move(record));
    }
    return QuestionBank(glyph, std::move(questions));
}

std::array<std::uint8_t, pointerGlyphRows> QuestionBank::builtInPointerGlyph() { return builtIn().pointerGlyph(); }

// Copies the record out before moving on, so the end record can still be read once; the call after
// that throws, and keeps throwing until restartBank() resets the position.
void QuestionBank::readRecord(QuestionRecord& record) {
    if (next_ >= records_.size()) throw pc::FatalError("Out of DATA", "readText");
    record = records_[next_++];
}

}  // namespace plumwick
