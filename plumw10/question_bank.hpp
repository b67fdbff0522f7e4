#pragma once
// The bank the quiz plays, built in or of the player's own: the pointer glyph's rows, then the
// questions and the end record, read in order through one read position, as the bank text is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bank_reader.hpp"

namespace plumwick {

class QuestionBank {
public:
    // `questions` numbered 1 to N in order; the end record is put after them.
    QuestionBank(const std::array<std::uint8_t, pointerGlyphRows>& pointerGlyph, std::vector<QuestionRecord> questions);

    // The built-in bank, read from the bank text embedded in the program.
    static QuestionBank builtIn();
    // The pointer rows of the built-in bank, which a bank of the player's may leave out.
    static std::array<std::uint8_t, pointerGlyphRows> builtInPointerGlyph();

    const std::array<std::uint8_t, pointerGlyphRows>& pointerGlyph() const { return pointerGlyph_; }
    int questionCount() const { return static_cast<int>(records_.size()) - 1; }

    // The next record into `record`: question 1 first, the end record after the last. Reading
    // past the end record is fatal ("Out of DATA"), as reading past the bank text's end is.
    void readRecord(QuestionRecord& record);
    // Back to question 1.
    void restartBank() { next_ = 0; }

private:
    std::array<std::uint8_t, pointerGlyphRows> pointerGlyph_;
    std::vector<QuestionRecord> records_;  // the questions, then the end record
    std::size_t next_ = 0;
};

}  // namespace plumwick
