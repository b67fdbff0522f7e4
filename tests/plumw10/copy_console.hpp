#pragma once
// A real console on the real headless host, for calling the copy procedures on the quiz's
// state directly: input from a script, LPT1 to the run's lpt1.bin or to a print queue,
// drive C in the run's folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/file_printer.hpp"
#include "headless/headless_host.hpp"
#include "headless_runs.hpp"
#include "pages.hpp"
#include "platform/console.hpp"
#include "plumwick_screens.hpp"
#include "print/printer_choice.hpp"
#include "state.hpp"

namespace plumtest {

namespace fs = std::filesystem;

// Where LPT1 goes: the run's lpt1.bin, or a print queue named as --lpt1 names one
// ("cups:NAME"; no option is the user's default destination), with the printout file in its
// place when there is nothing to print on, as the launcher has it, or without.
struct Lpt1 {
    bool captureFile = true;
    std::optional<std::string> option;
    std::optional<pc::PrintoutPlace> printout;
};
inline const Lpt1 captureToFile{};
inline Lpt1 printQueue(std::optional<std::string> option = std::nullopt) {
    return {false, std::move(option), std::nullopt};
}
inline Lpt1 printQueueOrFile(pc::PrintoutPlace place, std::optional<std::string> option = std::nullopt) {
    return {false, std::move(option), std::move(place)};
}

class CopyConsole {
public:
    explicit CopyConsole(const std::string& scriptText, const Lpt1& lpt1 = captureToFile,
                         const std::string& tag = "copy")
        : folder_(tag), out_(folder_.path() / "out") {
        fs::create_directories(driveC());
        pc::script::ParseResult script = pc::script::parse(scriptText);
        if (script.errorLine) ADD_FAILURE() << "script line " << script.errorLine << ": " << script.error;
        host_ = std::make_unique<pc::HeadlessHost>(std::move(script), out_, 0);
        pc::ConsoleSettings settings;
        settings.driveC = driveC();
        console_ = std::make_unique<pc::Console>(*host_, settings);
        if (lpt1.captureFile)
            console_->printer.setSink(std::make_unique<pc::FilePrinter>(out_ / "lpt1.bin"));
        else
            console_->printer.setSink(pc::makePrinterSink(lpt1.option, "plumw10", {}, lpt1.printout));
        host_->attach(*console_);
        state_ = std::make_unique<plumwick::PlumwickState>(*console_);
    }

    // Runs `body` as the program would; true when it came back, false when the program
    // ended inside it (endReason then says why).
    bool run(const std::function<void(plumwick::PlumwickState&)>& body) {
        try {
            body(*state_);
            return true;
        } catch (const pc::ProgramEnd& end) {
            endReason = end.reason;
            return false;
        }
    }

    plumwick::PlumwickState& state() { return *state_; }
    pc::Console& console() { return *console_; }

    fs::path driveC() const { return out_ / "drive_c"; }
    fs::path listingFile() const { return driveC() / "temp" / "plumw.txt"; }
    std::string printed() const { return support::readFile(out_ / "lpt1.bin"); }

    // The screen as the display holds it now, pointer cell included; as in the host's
    // snapshots, a NUL cell shows as a blank.
    TextDump screen() const { return TextDump::of(console_->text); }
    // A snapshot the script took.
    TextDump snap(const std::string& name) const {
        auto dump = TextDump::load(out_ / name);
        if (!dump) ADD_FAILURE() << "no snapshot '" << name << "' in " << out_;
        return dump.value_or(TextDump{});
    }

    std::optional<pc::ProgramEnd::Reason> endReason;

private:
    support::TempFolder folder_;
    fs::path out_;
    std::unique_ptr<pc::HeadlessHost> host_;
    std::unique_ptr<pc::Console> console_;
    std::unique_ptr<plumwick::PlumwickState> state_;
};

// The quiz as its start-up leaves it: pointer glyph and text pointer set, the screen light
// grey, the button table filled; the pointer hidden, in the middle of the screen.
inline void startQuiz(plumwick::PlumwickState& s) { plumwick::startUp(s); }

// Where the driver's reset puts the pointer: x 320, y 100.
constexpr int resetPointerRow = 13;
constexpr int resetPointerColumn = 41;

// A full page to copy: every cell of rows 1-23 says where it is, box-drawing characters,
// "copy" and "exit" raised at rows 21-23, a NUL cell, rows 24 and 25 written too, the
// pointer shown. `expected` gets the same page, built cell by cell.
inline void drawTestPage(plumwick::PlumwickState& s, TextDump& expected) {
    static const std::string symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    pc::TextScreen& text = s.console.text;
    expected = clearedQuizScreen();
    text.setColour(0);
    for (int row = 1; row <= 23; ++row) {
        std::string line;
        for (int column = 1; column <= 80; ++column) line += symbols[static_cast<std::size_t>(row * 3 + column) % 62];
        text.locate(row, 1);
        text.write(line);
        expected.put(row, 1, line, onGrey(0));
    }
    const std::string boxes = support::cp437("╔══╗│║─┌╖░");
    text.locate(20, 1);
    text.write(boxes);
    expected.put(20, 1, boxes, onGrey(0));
    plumwick::drawButtonRaised(s, plumwick::buttonCopy);
    plumwick::drawButtonRaised(s, plumwick::buttonExit);
    putButton(expected, quizButtons[plumwick::buttonCopy], false);
    putButton(expected, quizButtons[plumwick::buttonExit], false);
    text.setCell(1, 80, {0, 0x70});
    expected.at(1, 80) = {' ', 0x70};
    text.setColour(0);
    text.locate(24, 1);
    text.write("row 24 is never copied");
    expected.put(24, 1, "row 24 is never copied", onGrey(0));
    text.setCell(25, 1, {'Z', 0x07});
    expected.at(25, 1) = {'Z', 0x07};
    plumwick::pointerShow(s);
    putPointer(expected, resetPointerRow, resetPointerColumn);
}

}  // namespace plumtest
