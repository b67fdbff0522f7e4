/*
 * Splits the bank text into items and turns them into numbers, texts and whole records. Both
 * readNumber and readText go through readItem, which leaves at_ at the start of what follows and
 * notes in itemFollowsComma_ whether a comma came last. Reading is strictly forward, so a caller
 * wanting the records again must rewind, and past the glyph numbers too, as restartBank does.
 */
#include "bank_reader.hpp"

#include <limits>

#include "platform/errors.hpp"

namespace plumwick {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Where the line holding `from` ends: at its line feed, or at the carriage return before it.
std::size_t BankReader::lineEnd(std::size_t from) const {
    std::size_t feed = text_.find('\n', from);
    if (feed == std::string_view::npos) return text_.size();
    // Without the first test, a start on the line feed itself would give an end before the start.
    if (feed > from && text_[feed - 1] == '\r') return feed - 1;
    return feed;
}

void BankReader::skipLineEnd(std::size_t& at) const {
    if (at < text_.size() && text_[at] == '\r') ++at;
    if (at < text_.size() && text_[at] == '\n') ++at;
}

BankReader::Item BankReader::readItem(const char* routine) {
    // Blank lines hold no item, so line ends before an item are passed over like blanks;
    // after a comma, though, the item belongs to the rest of that line, even an empty rest.
    for (;;) {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
        if (itemFollowsComma_ || at_ >= text_.size() || lineEnd(at_) != at_) break;
        skipLineEnd(at_);
    }
    // A comma as the very last character still owes one item, so "x," gives "x" and then an empty
    // text before the data runs out.
    if (at_ >= text_.size() && !itemFollowsComma_) throw pc::FatalError("Out of DATA", routine);
    itemFollowsComma_ = false;
    itemAt_ = at_;

    const std::size_t end = lineEnd(at_);
    Item item;
    if (at_ < end && text_[at_] == '"') {
        item.quoted = true;
        const std::size_t close = text_.find('"', at_ + 1);
        if (close == std::string_view::npos || close >= end) {
            // No closing quote on this line: the value is the whole rest of the line.
            item.value = text_.substr(at_ + 1, end - at_ - 1);
            at_ = end;
        } else {
            item.value = text_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            while (at_ < end && isBlank(text_[at_])) ++at_;
            // After a closing quote only blanks may stand before the comma or line end: "a" b is
            // an error.
            if (at_ < end && text_[at_] != ',') throw pc::FatalError("Syntax error", routine);
        }
    } else {
        std::size_t stop = text_.find(',', at_);
        // The search runs over the whole text, so a comma found on a later line is cut back to
        // this line's end.
        if (stop == std::string_view::npos || stop > end) stop = end;
        std::size_t last = stop;
        while (last > at_ && isBlank(text_[last - 1])) --last;
        item.value = text_.substr(at_, last - at_);
        at_ = stop;
    }

    if (at_ < end && text_[at_] == ',') {
        ++at_;
        itemFollowsComma_ = true;
    } else {
        skipLineEnd(at_);
    }
    return item;
}

std::int16_t BankReader::readNumber() {
    const Item item = readItem("readNumber");
    const std::string& v = item.value;
    std::size_t digitsFrom = !v.empty() && v[0] == '-' ? 1 : 0;
    // A quoted number, an empty item and a lone minus sign are all refused here.
    if (item.quoted || digitsFrom == v.size()) throw pc::FatalError("Syntax error", "readNumber");
    long value = 0;
    for (std::size_t i = digitsFrom; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') throw pc::FatalError("Syntax error", "readNumber");
        value = value * 10 + (v[i] - '0');
        // 32768 passes for now because -32768 fits in 16 bits. Testing after each digit keeps
        // value at 327689 or less, so a long row of digits cannot overflow it.
        if (value > 32768) throw pc::FatalError("Overflow", "readNumber");
    }
    if (digitsFrom) value = -value;
    // Catches the one case let through above, 32768 without a minus sign.
    if (value > std::numeric_limits<std::int16_t>::max()) throw pc::FatalError("Overflow", "readNumber");
    return static_cast<std::int16_t>(value);
}

std::string BankReader::readText() { return readItem("readText").value; }

// The end record needs its seven texts as well, or the read fails. A failure midway leaves the
// fields before it already overwritten.
void BankReader::readRecord(QuestionRecord& record) {
    record.number = readNumber();
    record.question = readText();
    record.optionA = readText();
    record.optionB = readText();
    record.optionC = readText();
    record.optionD = readText();
    record.answer = readText();
    record.explanation = readText();
}

void BankReader::rewindBank() {
    at_ = 0;
    itemFollowsComma_ = false;
}

void BankReader::restartBank() {
    rewindBank();
    for (int row = 0; row < pointerGlyphRows; ++row) readNumber();
}

void padRecord(QuestionRecord& record) {
    auto fill = [](std::string& text, std::size_t width) {
        if (text.size() < width) text.resize(width, ' ');
    };
    fill(record.question, paddedQuestionLength);
    fill(record.optionA, paddedOptionLength);
    fill(record.optionB, paddedOptionLength);
    fill(record.optionC, paddedOptionLength);
    fill(record.optionD, paddedOptionLength);
}

}  // namespace plumwick
