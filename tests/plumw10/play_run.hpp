#pragma once
// Playing Plumwick on the headless host: script pieces for clicks and typing, the scripts of
// data/ with their clicks on the bank's options, the question page drawn cell by cell from its
// layout and judged by the quiz's own judging, and sound.log read back as entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bank_facts.hpp"
#include "copy_console.hpp"
#include "headless_runs.hpp"
#include "judge_answer.hpp"
#include "platform/number_text.hpp"
#include "plumwick_screens.hpp"
#include "state.hpp"
#include "tune_notation.hpp"

namespace playtest {

using plumtest::ButtonPlace;
using plumtest::onGrey;
using plumtest::question;
using plumtest::questionCount;
using plumtest::rightLetter;
using plumtest::wrongLetter;
using plumwick::QuestionRecord;
using support::ProgramRun;
using support::TextDump;

// --- the buttons ---

inline const ButtonPlace& button(int index) { return plumtest::quizButtons.at(static_cast<std::size_t>(index)); }
inline const ButtonPlace& optionButton(const std::string& letter) { return button(letter.at(0) - 'a'); }
inline const ButtonPlace& exitButton() { return button(4); }
inline const ButtonPlace& nextButton() { return button(5); }
inline const ButtonPlace& jumpButton() { return button(6); }
inline const ButtonPlace& beepButton() { return button(7); }
inline const ButtonPlace& copyButton() { return button(8); }

// Where a click on the button leaves the pointer: the blank cell after the left edge on the
// caption row.
inline int pointerRow(const ButtonPlace& b) { return b.row + 1; }
inline int pointerColumn(const ButtonPlace& b) { return b.column + 2; }

// --- script pieces ---

// A click on the button and enough quiet queries for the program to act on it and to see
// its release.
inline std::string clickOn(const ButtonPlace& b) {
    return "click " + std::to_string(b.clickX()) + " " + std::to_string(b.clickY()) + "\nidle 3\n";
}
// From the opening page to the first question on screen.
inline std::string intoQuiz() { return clickOn(plumtest::nextButton); }
inline std::string answerWith(const std::string& letter) { return clickOn(optionButton(letter)); }
// "jump", the line typed and Enter, with a quiet query for each key line input reads.
inline std::string jumpTyping(const std::string& line) {
    return clickOn(jumpButton()) + "type " + line + "\nkey Enter\nidle " + std::to_string(line.size() + 4) + "\n";
}

// --- the screens ---

// Writes code page 437 `text` from row, column, running on into the next row after column 80.
inline void putRunning(TextDump& screen, int row, int column, const std::string& text, std::uint8_t attr) {
    for (char c : text) {
        if (column > TextDump::columns) column = 1, ++row;
        screen.at(row, column++) = {static_cast<std::uint8_t>(c), attr};
    }
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

inline std::string padded(const std::string& text, std::size_t length) {
    return text.size() >= length ? text : text + std::string(length - text.size(), ' ');
}

// The record as a fresh question page shows it over `screen`; `blankFilled` after a fetch
// (the question to 142 characters, the options to 67), not after a jump.
inline void putQuestion(TextDump& screen, const QuestionRecord& r, bool blankFilled) {
    const std::string questionText = blankFilled ? padded(r.question, 142) : r.question;
    putRunning(screen, 1, 1, pc::twoDigitField(r.number) + "  " + questionText, onGrey(0));
    const std::string options[] = {r.optionA, r.optionB, r.optionC, r.optionD};
    for (int i = 0; i < 4; ++i)
        putRunning(screen, 4 + 3 * i, 11, blankFilled ? padded(options[i], 67) : options[i], onGrey(14));
    screen.put(16, 31, blanks(23), onGrey(0));
    screen.put(16, 11, "Click  a,b,c, or d ", onGrey(0));
}

// `page` with the pointer where a click on `b` left it, as the snapshot after the click has it.
inline TextDump pointerOn(TextDump page, const ButtonPlace& b) {
    plumtest::putPointer(page, pointerRow(b), pointerColumn(b));
    return page;
}

// What judging `letter` adds to `screen`, with the counts after the answer: drawn by the
// quiz's own judging on a console that shows `screen`, so that a run is compared with what
// the quiz draws for its record. How a verdict looks is the goldens' (verdict_right and
// verdict_wrong, owned by QuestionPage.ARightAndAWrongVerdictLookAsTheirGoldens).
inline void putVerdict(TextDump& screen, const QuestionRecord& r, const std::string& letter, int rightCount,
                       int wrongCount) {
    plumtest::CopyConsole quiz("", plumtest::captureToFile, "verdict");
    pc::TextScreen& text = quiz.console().text;
    for (int row = 1; row <= TextDump::rows; ++row)
        for (int column = 1; column <= TextDump::columns; ++column)
            text.setCell(row, column, {screen.at(row, column).ch, screen.at(row, column).attr});
    text.setColour(0, 7);  // the quiz's light grey paper
    plumwick::PlumwickState& s = quiz.state();
    s.sound.soundOn = 0;  // the answer's tunes are the sound tests'
    s.record = r;
    s.commandLetter = letter;
    const bool right = letter == r.answer;
    s.rightCount = static_cast<std::int16_t>(rightCount - (right ? 1 : 0));
    s.wrongCount = static_cast<std::int16_t>(wrongCount - (right ? 0 : 1));
    quiz.run(plumwick::judgeAnswer);
    screen = quiz.screen();
}

// What the step before every answered command but "jump" does: the command's letter in white
// over the clicked one, the right letter and the explanation erased (column 80 kept).
inline void putAfterAnswer(TextDump& screen, const std::string& letter) {
    screen.put(16, 31, letter, onGrey(15));
    screen.put(17, 8, blanks(2), onGrey(15));
    screen.put(18, 1, blanks(79), onGrey(15));
    screen.put(19, 1, blanks(79), onGrey(15));
}

// The quiz frame with the first question on it, all buttons raised.
inline TextDump firstQuestionPage() {
    TextDump screen = plumtest::quizFrame();
    putQuestion(screen, question(1), true);
    return screen;
}

inline void expectScreen(const TextDump& seen, const TextDump& expected, const std::string& what) {
    EXPECT_TRUE(seen == expected) << what << " differs from the expected screen:\n" << seen.differences(expected);
}

// --- the sound ---

struct SoundEntry {
    int steps = 0;
    int hz = 0;
    bool operator==(const SoundEntry&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const SoundEntry& e) { return out << e.steps << "/" << e.hz; }

struct SoundLog {
    std::vector<SoundEntry> entries;  // the sounding and silent entries, bells left out
    int bells = 0;
    int bellsBeforeEntry = -1;  // how many entries had started when the first bell rang
};

inline SoundLog soundLog(const ProgramRun& run) {
    SoundLog log;
    std::istringstream in(support::readFile(run.out() / "sound.log"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string start, second;
        int hz = 0;
        fields >> start >> second;
        if (second == "bell") {
            if (log.bells++ == 0) log.bellsBeforeEntry = static_cast<int>(log.entries.size());
            continue;
        }
        fields >> hz;
        log.entries.push_back({std::stoi(second), hz});
    }
    return log;
}

// The entries a series of tune texts yields, with the player's settings carried from one
// tune to the next as the player keeps them.
inline std::vector<SoundEntry> tuneEntries(const std::vector<std::string_view>& tunes,
                                           plumwick::PlayerSettings& settings) {
    std::vector<SoundEntry> out;
    for (std::string_view text : tunes) {
        const plumwick::TuneReading reading = plumwick::readTune(text, settings);
        for (const plumwick::NoteEntry& e : reading.entries)
            out.push_back({plumwick::entryDuration_steps(e.duration_units), e.pitch_hz});
        settings = reading.settings;
    }
    return out;
}

inline std::vector<SoundEntry> slice(const std::vector<SoundEntry>& all, std::size_t from, std::size_t count) {
    if (from >= all.size()) return {};
    const std::size_t end = std::min(all.size(), from + count);
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Every question answered right, with `afterQuestion1` done on the answered first page; the
// script stops at the final page's wait.
inline std::string throughTheWholeQuiz(const std::string& afterQuestion1 = "") {
    std::string script = intoQuiz();
    for (int number = 1; number <= questionCount; ++number) {
        script += answerWith(rightLetter(number));
        if (number == 1) script += afterQuestion1;
        script += clickOn(nextButton());
    }
    return script;
}

// "copy" on the final page and `answer` typed at its prompt, one key a query.
inline std::string listingTo(const std::string& answer) {
    std::string script = clickOn(copyButton());
    for (char c : answer) script += "key " + std::string(1, c) + "\n";
    return script + "key Enter\nidle 3\n";
}

inline ProgramRun play(const std::string& script, const std::string& tag = "0",
                       const std::vector<std::string>& extraArgs = {}) {
    return support::runBinary(PLUMW10_BINARY, script, extraArgs, tag);
}

// The script data/NAME.script as the quiz is given it. A click on an option may name it by
// the bank, "click right N" for question N's right option and "click wrong N" for a wrong one
// (wrongLetter), so that the script answers as it says whatever letters the bank's answers
// are; every other line stays as it is.
inline std::string bankScript(const std::string& name) {
    const std::string file = std::string(PCQUIZ_TEST_DATA) + "/" + name + ".script";
    std::ifstream in(file);
    if (!in) ADD_FAILURE() << "no script " << file;
    std::string script, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, which;
        int number = 0;
        if (words >> command >> which >> number && command == "click" && (which == "right" || which == "wrong")) {
            const ButtonPlace& option = optionButton(which == "right" ? rightLetter(number) : wrongLetter(number));
            line = "click " + std::to_string(option.clickX()) + " " + std::to_string(option.clickY());
        }
        script += line + "\n";
    }
    return script;
}

// The real plumw10 on data/NAME.script (bankScript), in a folder named after it.
inline ProgramRun playFile(const std::string& name, const std::vector<std::string>& extraArgs = {}) {
    return play(bankScript(name), name, extraArgs);
}

// The program ended the run itself, with status 0, before the script came to its line
// "snap not_reached".
inline ::testing::AssertionResult endedByTheProgram(const ProgramRun& run) {
    if (run.exitText != "program 0" || run.status != 0)
        return ::testing::AssertionFailure()
               << "the run ended by \"" << run.exitText << "\" with status " << run.status;
    if (run.hasSnap("not_reached")) return ::testing::AssertionFailure() << "the script came to \"snap not_reached\"";
    return ::testing::AssertionSuccess();
}

}  // namespace playtest
