#pragma once
// The quiz's program-wide state: everything the pages share, alive for the whole run.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "bank_reader.hpp"
#include "button_table.hpp"
#include "buttons.hpp"
#include "platform/console.hpp"
#include "question_bank.hpp"
#include "tune_player.hpp"
#include "tunes.hpp"

namespace plumwick {

struct PlumwickState {
    explicit PlumwickState(pc::Console& programConsole) : PlumwickState(programConsole, QuestionBank::builtIn()) {}
    PlumwickState(pc::Console& programConsole, QuestionBank questions)
        : console(programConsole), bank(std::move(questions)) {}
    PlumwickState(const PlumwickState&) = delete;
    PlumwickState& operator=(const PlumwickState&) = delete;

    pc::Console& console;

    // --- buttons and mouse ---
    std::array<Button, buttonCount> buttonTable{};
    std::int16_t lastPressed = noButton;  // the button last drawn pressed
    // Where the last press or release that the latest pointer query reported happened.
    int pointerX_units = 0;
    int pointerY_units = 0;
    // The command of the click that ended the last wait: "a"-"d", "q", "s", "p", "j", or
    // empty for "next".
    std::string commandLetter;

    // --- the bank ---
    QuestionBank bank;
    QuestionRecord record;  // the current record

    // --- the score ---
    std::int16_t rightCount = 0;  // never reset: a question answered again counts again
    std::int16_t wrongCount = 0;

    // --- the jump ---
    std::int16_t jumpTarget = 0;  // the typed question number, rounded

    // --- the final rating ---
    std::int16_t enoughAnswers = 0;  // 1 once more than 50 answers have been given
    std::int16_t percentRight = 0;
    std::int16_t iqRating = 0;

    // --- sound ---
    SoundState sound;  // the sound switch, the answer cycles and the random generator
    TunePlayer tunePlayer{console};
};

}  // namespace plumwick
