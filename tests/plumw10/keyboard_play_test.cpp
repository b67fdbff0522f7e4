// Plumwick played from the keyboard alone, on the real binary and in this process: Tab,
// Shift+Tab and Space through the opening page and three questions; the pointer keys never
// reach the keyboard buffer (the Enter typed on the opening page still ends the run) but are
// typed at the jump prompt; a key pressed while the verdict's tune plays moves the pointer at
// once and its click counts at the next wait; each wait tells the page guide its live buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/input_feed.hpp"
#include "play_run.hpp"
#include "plumwick.hpp"

namespace {

using namespace playtest;

// The question page's places in reading order are "a" to "d" and "exit"; from "next", where a
// keyboard click on it leaves the pointer, Tab goes to "exit" first, then round to "a".
std::string optionByKeys(const std::string& letter) {
    std::string keys;
    for (int i = 0; i < 2 + (letter.at(0) - 'a'); ++i) keys += "key Tab\n";
    return keys + "key Space\nidle 3\n";
}
// From an option the answered page's next places are "beep", then "next".
const std::string nextByKeys = "key Tab\nkey Tab\nkey Space\nidle 3\n";
// The opening page's first place after the pointer (the middle of the screen) is "next".
const std::string openingNextByKeys = "key Tab\nkey Space\nidle 3\n";

TEST(KeyboardPlay, FromTheOpeningPageToQuestion3AnsweredByKeysAlone) {
    std::string script = openingNextByKeys;
    for (int number = 1; number <= 3; ++number) {
        script += optionByKeys(rightLetter(number)) + "snap answered" + std::to_string(number) + "\n";
        if (number < 3) script += nextByKeys;
    }
    const ProgramRun run = play(script, "keys");
    for (int number = 1; number <= 3; ++number) {
        const std::string snap = "answered" + std::to_string(number);
        EXPECT_EQ(run.row(snap, 1).substr(0, 3), std::string(number < 10 ? " " : "") + std::to_string(number) + ".")
            << snap;
        EXPECT_NE(run.row(snap, 16).find("C O R R E C T"), std::string::npos) << snap << ": " << run.row(snap, 16);
    }
    EXPECT_NE(run.row("answered3", 23).find("Correct  3"), std::string::npos) << run.row("answered3", 23);
    EXPECT_EQ(run.exitText, "script");
}

TEST(KeyboardPlay, TheEnterTypedOnTheOpeningPageStillEndsTheRunOnceTheFrameIsBuilt) {
    // Tab before the Enter: were it a keystroke in the buffer, the Enter would not be the one
    // looked at and the quiz would go on.
    const ProgramRun run = play("key Tab\nkey Enter\nkey Space\nidle 3\nsnap not_reached\n", "enter");
    EXPECT_TRUE(endedByTheProgram(run));
}

TEST(KeyboardPlay, TheJumpPromptTakesSpaceAndTabAsTyped) {
    const ProgramRun run = play(intoQuiz() + answerWith(rightLetter(1)) + clickOn(jumpButton()) +
                                    "key 2\nkey Space\nkey Tab\nkey 5\nsnap typed\nkey Enter\nidle 8\nsnap jumped\n",
                                "jump");
    EXPECT_NE(run.row("typed", 23).find("question number? 2 5"), std::string::npos)
        << "the blank is typed, the Tab is no character: " << run.row("typed", 23);
    EXPECT_NE(run.row("typed", 22).find("@jump"), std::string::npos) << "the pointer stays on \"jump\"";
    EXPECT_EQ(run.row("jumped", 1).substr(0, 3), " 2.") << "the number before the blank is taken";
}

// The script player, with pointer keys pressed as a live host takes them while the program
// waits on the speaker: at the first speaker wait once the verdict shows (its tune), the arrows take the pointer down
// onto "next" and Space clicks there. Its own clock moves on a step a speaker wait and a millisecond a query.
class KeysDuringTheTune : public pc::ScriptPlayer {
public:
    using ScriptPlayer::ScriptPlayer;
    void speakerWait(pc::Console& console) override {
        now_ += std::chrono::microseconds(1716);
        if (!pressed_ && verdictShown(console)) {
            pressed_ = true;
            const pc::Key down{0, 80, pc::keyflag::extended};
            while (console.mouse.y() < 21 * 8) moves.push_back(feed_.key(console, down, now_).kind);
            moves.push_back(feed_.key(console, pc::keyForCharacter(' '), now_).kind);
        }
        ScriptPlayer::speakerWait(console);
    }
    void inputQuery(pc::Console& console, pc::InputQueryKind kind) override {
        now_ += std::chrono::milliseconds(1);
        feed_.releaseDue(console, now_);
        ScriptPlayer::inputQuery(console, kind);
    }
    std::vector<pc::PointerOutcome::Kind> moves;

private:
    static bool verdictShown(const pc::Console& console) {
        std::string row;
        for (int column = 1; column <= 80; ++column) row += static_cast<char>(console.text.cellAt(16, column).ch);
        return row.find("C O R R E C T") != std::string::npos;
    }
    pc::InputFeed feed_;
    pc::InputFeed::Clock::time_point now_{};
    bool pressed_ = false;
};

TEST(KeyboardPlay, APointerKeyPressedDuringTheVerdictsTuneMovesThePointerAndItsClickCounts) {
    const support::TempFolder folder;
    // The answer's press and release both before the program reads the mouse: the button is
    // up when the tune starts.
    const ButtonPlace& right = optionButton(rightLetter(1));
    KeysDuringTheTune host(pc::script::parse(intoQuiz() + "move " + std::to_string(right.clickX()) + " " +
                                             std::to_string(right.clickY()) + "\ndown left\nup left\nidle 20\n"));
    pc::Console console(host, pc::ConsoleSettings{folder.path() / "drive_c", true});
    host.attach(console);
    try {
        plumwick::run(console);
    } catch (const pc::ProgramEnd&) {
    }
    ASSERT_FALSE(host.moves.empty()) << "the verdict played no tune";
    EXPECT_EQ(host.moves.back(), pc::PointerOutcome::Kind::clicked);
    EXPECT_TRUE(std::all_of(host.moves.begin(), host.moves.end() - 1,
                            [](auto kind) { return kind == pc::PointerOutcome::Kind::movedByCell; }));
    // The press on "next" made while the tune played is the answered page's command.
    std::string start;
    for (int column = 1; column <= 3; ++column) start += static_cast<char>(console.text.cellAt(1, column).ch);
    EXPECT_EQ(start, " 2.");
    std::vector<std::string> names;
    for (const pc::ClickPlace& place : console.guide.clickPlaces()) names.push_back(place.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "exit"})) << "question 2's wait, in reading order";
}

}  // namespace
