#include "question_page.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "backgrounds.hpp"
#include "buttons.hpp"
#include "cell_text.hpp"
#include "frames.hpp"
#include "jump_number.hpp"
#include "next_wait.hpp"
#include "pixel_text.hpp"
#include "platform/number_text.hpp"
#include "pointer.hpp"
#include "state.hpp"

namespace snarlgate {

namespace {

// What is typed stays on the prompt's row up to its last column, so it can never scroll the
// question off the top. A line that asks for no question of the bank, a comma's line among
// them, is refused with no message: blanked and asked for again at the same place. Blanks
// before the number are passed over.
pc::LineInputOptions jumpLine(int questionCount) {
    return {
        .lastColumn = pc::GraphicsScreen::columns,
        .commaLine = pc::CommaLine::refused,
        .skipLeadingBlanks = true,
        .takes = [questionCount](std::string_view line) { return jumpTarget(line, questionCount).has_value(); },
    };
}

struct Stroke {
    int x1_px, y1_px, x2_px, y2_px;
    std::uint8_t colour;
};

// Each side of the tick drawn twice, its end points a pixel apart.
constexpr std::array<Stroke, 10> tickStrokes{{
    {90, 140, 97, 134, 15},
    {90, 141, 97, 135, 15},
    {97, 134, 106, 145, 14},
    {97, 135, 106, 146, 14},
    {106, 145, 120, 105, 13},
    {106, 146, 120, 106, 13},
    {120, 105, 110, 152, 10},
    {120, 106, 110, 151, 10},
    {110, 152, 90, 140, 9},
    {110, 151, 90, 141, 9},
}};

// The outlines of two crossing bars, in black.
constexpr std::array<Stroke, 12> crossStrokes{{
    {95, 115, 130, 135, 0},
    {95, 116, 130, 134, 0},
    {130, 135, 127, 139, 0},
    {129, 136, 127, 138, 0},
    {127, 139, 95, 116, 0},
    {127, 138, 95, 115, 0},
    {127, 115, 95, 139, 0},
    {127, 116, 96, 139, 0},
    {95, 139, 93, 135, 0},
    {96, 139, 94, 135, 0},
    {93, 135, 127, 115, 0},
    {94, 135, 128, 115, 0},
}};

template <std::size_t N>
void drawStrokes(SnarlgateState& s, const std::array<Stroke, N>& strokes) {
    for (const Stroke& line : strokes)
        s.console.graphics.line(line.x1_px, line.y1_px, line.x2_px, line.y2_px, line.colour);
}

// The verdict is a picture; a player who cannot see it reads its word where the picture
// starts, at its top left corner.
template <std::size_t N>
void tellVerdict(SnarlgateState& s, const std::array<Stroke, N>& strokes, std::string_view word) {
    int x_px = pc::GraphicsScreen::width_px, y_px = pc::GraphicsScreen::height_px;
    for (const Stroke& line : strokes) {
        x_px = std::min({x_px, line.x1_px, line.x2_px});
        y_px = std::min({y_px, line.y1_px, line.y2_px});
    }
    s.console.guide.addDrawnText(word, x_px, y_px);
}

void drawTick(SnarlgateState& s) {
    drawStrokes(s, tickStrokes);
    tellVerdict(s, tickStrokes, "right");
}
void drawCross(SnarlgateState& s) {
    drawStrokes(s, crossStrokes);
    tellVerdict(s, crossStrokes, "wrong");
}

void drawLine(SnarlgateState& s, const std::string& text, int x_px, int y_px, int colour) {
    drawPixelText(s.console, text, x_px, y_px, static_cast<std::uint8_t>(colour));
}

Page judgeAnswer(SnarlgateState& s) {
    const TrickQuestion& q = s.question;
    if (s.clickedLabel == q.answer) {
        drawTick(s);
    } else {
        drawCross(s);
    }
    writeCellText(s, 18, 10, q.answer);
    drawLine(s, q.explain1, 0, 155, 15);
    drawLine(s, q.explain2, 0, 165, 15);
    drawLine(s, q.explain3, 0, 175, 15);
    return waitNextOrExit(s, nextArea(s.nextOffset, NextWidth::full));
}

Page jumpToQuestion(SnarlgateState& s) {
    s.console.graphics.locate(17, 28);
    s.console.graphics.setTextColour(15);
    // Only a line that asks for a question is taken.
    const int questionCount = s.shape.questionCount;
    const int n = *jumpTarget(s.console.inputLine("Jump to", jumpLine(questionCount)), questionCount);
    s.questionNumber = static_cast<std::int16_t>(n - 1);
    rewindBank(s.bank);
    for (int record = 1; record < n; ++record) readTrickQuestion(s.bank);
    // The background wipes the prompt and the old page.
    paintBackground(s, 1);
    s.pageCounter = static_cast<std::int16_t>(n);
    return Page::questionPage;
}

// Polls the keyboard and the pointer in turn, one key and one pointer read a pass.
Page waitAnswer(SnarlgateState& s) {
    // In reading order: "EXIT" at the top, then the answers down the left.
    s.console.guide.setClickPlaces({clickPlaceOf(exitArea), clickPlaceOf(answerAreas[0]), clickPlaceOf(answerAreas[1]),
                                    clickPlaceOf(answerAreas[2])});
    for (;;) {
        // Only a lower-case "j" opens the jump; any other key is dropped.
        if (const std::optional<pc::Key> key = s.console.keyboard.takeKey(); key && key->ch == 'j')
            return jumpToQuestion(s);
        readPointer(s);
        if (s.leftButton && s.rightButton) pointerMoveTo(s.console.mouse, 160, 120);
        if (!s.leftButton) continue;
        for (const HitArea& area : answerAreas) {
            if (inside(area, s.pointerX, s.pointerY)) {
                s.clickedLabel = area.label;
                return judgeAnswer(s);
            }
        }
        if (inside(exitArea, s.pointerX, s.pointerY)) {
            s.clickedLabel = "EXIT";
            endProgram(s);
        }
    }
}

// A bank without the riddle pages ends on the finish page as the riddle does, with "next"
// where the riddle left it, so that it leads back to the finish page.
Page finishPage(SnarlgateState& s) {
    s.riddleStep = lastRiddleStep;
    s.nextOffset = loweredNextOffset_px;
    return Page::finish;
}

}  // namespace

TrickQuestion readTrickQuestion(TextBank& bank) {
    TrickQuestion q;
    for (std::string* field : {&q.line1, &q.line2, &q.line3, &q.line4, &q.optionA, &q.optionB, &q.optionC, &q.answer,
                               &q.explain1, &q.explain2, &q.explain3})
        *field = readItem(bank);
    return q;
}

Page showQuestionPage(SnarlgateState& s) {
    drawQuestionFrame(s);
    // One past the last question (39 of 38) the questions are used up.
    if (s.pageCounter == s.shape.questionCount + 1) return s.shape.riddlePages ? Page::riddleFirstPage : finishPage(s);
    s.question = readTrickQuestion(s.bank);
    ++s.questionNumber;
    const TrickQuestion& q = s.question;
    if (q.line1 == "end") return Page::finish;
    drawLine(s, q.line1, 0, 1, s.lineColour[0]);
    drawLine(s, q.line2, 0, 10, s.lineColour[1]);
    drawLine(s, q.line3, 0, 19, s.lineColour[2]);
    drawLine(s, q.line4, 0, 28, s.lineColour[3]);
    drawLine(s, q.optionA, 25, 50, 14);
    drawLine(s, q.optionB, 25, 74, 14);
    drawLine(s, q.optionC, 25, 98, 14);
    writeCellText(s, 23, 37, pc::numberText(s.questionNumber));
    pointerSetUp(s);
    return waitAnswer(s);
}

}  // namespace snarlgate
