#pragma once
// The question bank as one stream of items read in order: the pointer glyph's 16 numbers,
// then the records of seven lines each, then the end record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plumwick {

// One question of the bank, in the order its items stand in the bank text.
struct QuestionRecord {
    std::int16_t number = 0;  // 1 to 88, or -99 in the end record
    std::string question;
    std::string optionA;
    std::string optionB;
    std::string optionC;
    std::string optionD;
    std::string answer;  // "a" to "d"
    std::string explanation;
};

// The number of the record that ends the bank.
constexpr std::int16_t endRecordNumber = -99;
// The bank opens with the pointer glyph, one number per pixel row, before the first record.
constexpr int pointerGlyphRows = 16;

// Reads the items of a bank text. Items are separated by commas; the end of a line ends
// the item in progress. A quoted item runs to its closing quote, or to the line end when the
// line has none; an unquoted one runs to the next comma or the line end, without its trailing
// blanks. Reading past the last item throws pc::FatalError("Out of DATA", routine).
class BankReader {
public:
    // `text` must outlive the reader.
    explicit BankReader(std::string_view text) : text_(text) {}

    // The next item as a 16-bit decimal integer, optionally with a minus sign. An item that
    // is no such number is fatal ("Syntax error", or "Overflow" when it does not fit).
    std::int16_t readNumber();
    // The next item as a text.
    std::string readText();
    // One readNumber and seven readText, in the record's field order; all eight always happen.
    void readRecord(QuestionRecord& record);
    // Back to the first item of the bank (the first glyph value).
    void rewindBank();
    // rewindBank, then past the 16 glyph values, so that the next readRecord gives question 1.
    void restartBank();
    // Where in the text the item read last began (its opening quote, when quoted), as an
    // offset from the text's start.
    std::size_t itemAt() const { return itemAt_; }

private:
    struct Item {
        std::string value;
        bool quoted = false;
    };
    Item readItem(const char* routine);
    std::size_t lineEnd(std::size_t from) const;
    void skipLineEnd(std::size_t& at) const;

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t itemAt_ = 0;
    // After a comma the next item is on the same line, even when nothing is left of it.
    bool itemFollowsComma_ = false;
};

// Blank-fills the record for display: the question to 142 characters and each option to 67,
// so that writing them covers whatever the previous question left there. A text already that
// long, the answer and the explanation stay as they are.
void padRecord(QuestionRecord& record);

constexpr std::size_t paddedQuestionLength = 142;
constexpr std::size_t paddedOptionLength = 67;

}  // namespace plumwick
