#include <string>
#include <string_view>

#include "colours.hpp"
#include "number_conversion.hpp"
#include "pages.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

constexpr std::string_view jumpPrompt = "   Jump to which question number";
constexpr int promptRow = 23;
constexpr int promptColumn = 13;
// The prompt and its "? " end at column 46; four typed characters reach column 50, just short
// of the "copy" button at column 51. That is room for any question number, "1.5" or "87.5".
constexpr int typedColumn = 47;
constexpr int maxTypedChars = 4;
constexpr int firstQuestion = 1;

// Whatever is typed stays in the four columns before "copy" and cannot scroll the page. A
// line that is no question number, a decimal comma's line among them, is refused without a
// word: blanked, so that it cannot be read as part of the next one, and asked for again in
// place. Blanks before the number take none of the four columns. The last question can only
// be reached with "next": the jump takes 1 to the last but one (87 of the built-in 88).
pc::LineInputOptions jumpLine(int questionCount) {
    return {
        .maxChars = maxTypedChars,
        .lastColumn = typedColumn + maxTypedChars - 1,
        .commaLine = pc::CommaLine::refused,
        .skipLeadingBlanks = true,
        .takes =
            [lastJumpTarget = questionCount - 1](std::string_view line) {
                const int target = roundedNumber(line);
                return target >= firstQuestion && target <= lastJumpTarget;
            },
    };
}

void erase(pc::TextScreen& text, int row, int column, int length) {
    text.locate(row, column);
    text.write(std::string(static_cast<std::size_t>(length), ' '));
}

// Takes the shown question, its right letter and explanation, the sound message and the
// prompt with the typed line off the page.
void eraseQuestion(pc::TextScreen& text) {
    erase(text, 1, 1, pc::TextScreen::columns);
    erase(text, 2, 1, pc::TextScreen::columns);
    erase(text, 4, 11, 67);
    erase(text, 7, 11, 67);
    erase(text, 10, 11, 68);
    erase(text, 13, 11, 68);
    erase(text, 17, 9, 2);
    erase(text, 18, 1, pc::TextScreen::columns);
    erase(text, 19, 1, pc::TextScreen::columns);
    erase(text, promptRow, promptColumn, typedColumn + maxTypedChars - promptColumn);
}

}  // namespace

Page jumpToQuestion(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.locate(promptRow, promptColumn);
    text.setColour(colour::brightWhite);
    s.jumpTarget =
        static_cast<std::int16_t>(roundedNumber(s.console.inputLine(jumpPrompt, jumpLine(s.bank.questionCount()))));

    s.bank.restartBank();
    do {
        s.bank.readRecord(s.record);
        eraseQuestion(text);
    } while (s.record.number != s.jumpTarget);
    // Not padded: the rows it would cover are blank already.
    return Page::questionPage;
}

}  // namespace plumwick
