#pragma once
// The quiz's program-wide state: the records it works on and every variable the pages share,
// alive for the whole run.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "bank_reader.hpp"
#include "platform/console.hpp"

namespace snarlgate {

// One trick question: 11 items of the bank, in this order.
struct TrickQuestion {
    std::string line1, line2, line3, line4;  // the question as four screen lines
    std::string optionA, optionB, optionC;
    std::string answer;  // "a", "b" or "c"
    std::string explain1, explain2, explain3;
};

// A graphics button: its label written into a text cell, on a brown box drawn in pixels.
struct ButtonBox {
    std::string_view label;
    int row, column;                 // text cell of the label's first character
    int x1_px, y1_px, x2_px, y2_px;  // the box, corners included
};

// What the page flow takes from the bank's size: the built-in bank's 38 questions and its
// riddle pages, or a bank of the player's own (own_bank.hpp).
struct BankShape {
    int questionCount = 38;
    bool riddlePages = true;  // the warm-up riddle and the text pages follow the last question
};

struct SnarlgateState {
    SnarlgateState(pc::Console& programConsole, std::string_view bankText)
        : console(programConsole), bank(loadBank(bankText)) {}
    SnarlgateState(pc::Console& programConsole, TextBank textBank, BankShape bankShape)
        : console(programConsole), bank(std::move(textBank)), shape(bankShape) {}
    SnarlgateState(const SnarlgateState&) = delete;
    SnarlgateState& operator=(const SnarlgateState&) = delete;

    pc::Console& console;

    // --- the bank ---
    TextBank bank;
    BankShape shape;
    TrickQuestion question;  // the record of the current question page

    // --- the page flow ---
    std::int16_t questionNumber = 0;                         // number shown on the question page
    std::int16_t pageCounter = 0;                            // counts question-loop heads; 39 of 38 ends them
    std::int16_t themeNumber = 0;                            // background of the next question page; 0 paints none
    std::int16_t riddleStep = 0;                             // what "next" leads to: 0 a question, 1-16 the riddle
    std::int16_t nextOffset = 0;                             // how far the "next" button is lowered, in pixels
    std::array<std::int16_t, 4> lineColour{15, 15, 10, 10};  // colours of question lines 1-4

    // --- the pointer, in pointer units (x two a pixel, y one a pixel) ---
    std::int16_t pointerX = 100;  // the last position read; put back after a pointer reset
    std::int16_t pointerY = 180;
    std::int16_t leftButton = 0;  // button states of the last read, 0 or 1
    std::int16_t middleButton = 0;
    std::int16_t rightButton = 0;
    std::string clickedLabel;  // "a", "b", "c", "next" or "EXIT": the last button hit

    // --- the backgrounds ---
    // The blue ramp of theme 2 keeps its last value; theme 4 takes its blue from it.
    std::int16_t themeTwoRamp = 0;
};

}  // namespace snarlgate
