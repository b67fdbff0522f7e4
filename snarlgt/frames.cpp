/*
 * Draws the buttons from buttonTable, each box before its label because the fill would cover the
 * text, and records in nextOffset how far "next" is lowered, so that pages can place its click
 * area to match.
 */
#include "frames.hpp"

#include "buttons.hpp"
#include "cell_text.hpp"
#include "state.hpp"

namespace snarlgate {

namespace {

constexpr std::uint8_t boxColour = 6;

void fillBox(SnarlgateState& s, const ButtonBox& box, int offset_px = 0) {
    s.console.graphics.fillBox(box.x1_px, box.y1_px + offset_px, box.x2_px, box.y2_px + offset_px, boxColour);
}

void writeLabel(SnarlgateState& s, const ButtonBox& box, int offsetRows = 0) {
    writeCellText(s, box.row + offsetRows, box.column, box.label);
}

}  // namespace

void drawQuestionFrame(SnarlgateState& s) {
    s.nextOffset = 0;
    for (const ButtonBox& box : buttonTable) fillBox(s, box);
    for (const ButtonBox& box : buttonTable) writeLabel(s, box);
    writeCellText(s, 18, 2, "Answer:");
}

void drawNextExitFrame(SnarlgateState& s) {
    s.nextOffset = loweredNextOffset_px;
    fillBox(s, buttonNext, loweredNextOffset_px);
    // 7 rows of 8 pixels equal the box's 56.
    writeLabel(s, buttonNext, nextCellRows);
    drawExitButton(s);
}

// Leaves nextOffset alone, so the value from the last frame still holds.
void drawExitButton(SnarlgateState& s) {
    fillBox(s, buttonExit);
    writeLabel(s, buttonExit);
}

}  // namespace snarlgate
