// What speech says and when, on a real console with the speech service's place taken by a
// recorder of what was handed to it: the changed stretch of a page as the polls settle (a new
// question read whole even where its options repeat, a verdict alone), the whole page at F9,
// silence at the next F9, the pointer's place names, and a missing service said in one line
// at --speak and at each F9 that finds none, the run going on. The real service is
// speech_check.sh's.
#include "speech/page_speech.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "headless/script_player.hpp"
#include "temp_folder.hpp"

namespace {

using Lines = std::vector<std::string>;
using Kind = pc::PointerOutcome::Kind;

TEST(ChangedLines, FromTheFirstChangedLineToTheLast) {
    const Lines question1{"1. Which planet?", "a Mercury", "b Jupiter", "Click a or b", "next exit"};
    const Lines answered1{"1. Which planet?", "a Mercury", "b Jupiter", "Click a or b b CORRECT",
                          "Answer: b",        "next exit", "Correct 1"};
    // Question 2 has question 1's options: they stand between changed lines and are read.
    const Lines question2{"2. Which moon?", "a Mercury", "b Jupiter", "Click a or b", "next exit", "Correct 1"};
    struct Case {
        const char* what;
        Lines said, now, want;
    };
    const Case cases[] = {
        {"the first page: all of it", {}, question1, question1},
        {"nothing changed: nothing", question1, question1, {}},
        {"the verdict: from it to the score",
         question1,
         answered1,
         {"Click a or b b CORRECT", "Answer: b", "next exit", "Correct 1"}},
        {"a new question: the question, the options and the prompt, not the score",
         answered1,
         question2,
         {"2. Which moon?", "a Mercury", "b Jupiter", "Click a or b"}},
        {"lines gone and none new: nothing", answered1, {"1. Which planet?", "Correct 1"}, {}},
        {"a page wiped: nothing", question1, {}, {}},
        {"one line changed inside", {"x", "y", "z"}, {"x", "Y", "z"}, {"Y"}},
        {"a line put in at the end", {"x", "y"}, {"x", "y", "z"}, {"z"}},
        // Where the start and the end could both claim a line, the start does.
        {"repeated lines", {"x", "x"}, {"x", "x", "x"}, {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::changedLines(c.said, c.now), c.want) << c.what;
}

TEST(SpeechKey, F9AloneOrWithTheLocksNotWithCtrlNorAnotherKey) {
    EXPECT_TRUE(pc::isSpeechKey({0, 67, 0}));
    EXPECT_TRUE(pc::isSpeechKey({0, 67, pc::keyflag::numLock | pc::keyflag::capsLock}));
    EXPECT_FALSE(pc::isSpeechKey({0, 67, pc::keyflag::ctrl}));
    EXPECT_FALSE(pc::isSpeechKey({0, 68, 0})) << "F10";
    EXPECT_FALSE(pc::isSpeechKey({'C', 67, 0})) << "a character on the key's scan code";
}

// What speech handed over, in order: "SAY text" and "SILENCE".
struct Heard {
    std::vector<std::string> said;
    int connects = 0;
};

class Recorder : public pc::SpeechOutput {
public:
    explicit Recorder(Heard& heard) : heard_(heard) {}
    void say(const std::string& text) override { heard_.said.push_back("SAY " + text); }
    void silence() override { heard_.said.push_back("SILENCE"); }

private:
    Heard& heard_;
};

pc::ProgramInfo plumwick() {
    pc::ProgramInfo info;
    info.command = "plumw10";
    info.title = "Plumwick";
    return info;
}

// A console whose pages the test writes, with speech on it; `service` whether the speech
// service answers.
struct Spoken {
    support::TempFolder folder;
    pc::ScriptPlayer host{pc::script::parse("idle 1000000\n")};
    pc::Console console{host, pc::ConsoleSettings{folder.path() / "drive_c", true}};
    Heard heard;
    std::ostringstream errors;
    std::streambuf* realErrors = std::cerr.rdbuf(errors.rdbuf());
    pc::ProgramInfo info = plumwick();
    bool service = true;
    pc::PageSpeech speech;

    explicit Spoken(bool on, bool withService = true)
        : service(withService), speech(info, on, [this](const std::string& name, std::string& why) {
              ++heard.connects;
              EXPECT_EQ(name, "Plumwick");
              std::unique_ptr<pc::SpeechOutput> output;
              if (service)
                  output = std::make_unique<Recorder>(heard);
              else
                  why = "no socket";
              return output;
          }) {}
    ~Spoken() { std::cerr.rdbuf(realErrors); }

    void write(int row, const char* text) {
        console.text.locate(row, 1);
        console.text.write(text);
    }
    // Polls that settle, as a host's do once the page stops changing.
    void settle() {
        speech.polled(console, false);
        speech.polled(console, true);
        speech.polled(console, true);
    }
    std::vector<std::string> take() { return std::exchange(heard.said, {}); }
};

TEST(PageSpeech, SaysThePageAsThePollsSettleAndThenWhatChanged) {
    Spoken s(true);
    EXPECT_FALSE(s.speech.on()) << "--speak connects at the first input query";
    s.write(1, " 1.  Which planet?");
    s.write(4, "  \xB3  a  \xBA Mercury");
    s.speech.polled(s.console, false);
    EXPECT_TRUE(s.speech.on());
    EXPECT_TRUE(s.take().empty()) << "not before the page settles";
    s.settle();
    EXPECT_EQ(s.take(), (Lines{"SAY 1. Which planet?\na Mercury"})) << "once, as it settles";
    s.write(16, "Answer: a");
    s.settle();
    EXPECT_EQ(s.take(), (Lines{"SAY Answer: a"}));
    // The page as it was: settling again says nothing.
    s.settle();
    EXPECT_TRUE(s.take().empty());
}

TEST(PageSpeech, F9SaysThePageWholeAndTheNextF9StopsIt) {
    Spoken s(false);
    s.write(1, "Question one");
    s.write(2, "Answer: b");
    s.settle();
    EXPECT_TRUE(s.take().empty()) << "speech is off without --speak";
    EXPECT_EQ(s.heard.connects, 0) << "nothing connects until speech is first on";
    s.speech.toggle(s.console);
    EXPECT_TRUE(s.speech.on());
    EXPECT_EQ(s.take(), (Lines{"SAY Question one\nAnswer: b"}));
    s.speech.toggle(s.console);
    EXPECT_FALSE(s.speech.on());
    EXPECT_EQ(s.take(), (Lines{"SILENCE"}));
    s.write(2, "Answer: c");
    s.settle();
    EXPECT_TRUE(s.take().empty()) << "off, a settled page is not said";
    s.speech.toggle(s.console);
    EXPECT_EQ(s.take(), (Lines{"SAY Question one\nAnswer: c"}));
    EXPECT_EQ(s.heard.connects, 1) << "the connection is kept while off";

    Spoken early(true);
    early.write(1, "Question one");
    early.speech.toggle(early.console);
    early.settle();
    EXPECT_FALSE(early.speech.on()) << "F9 before the first input query takes --speak back";
    EXPECT_EQ(early.heard.connects, 0);
}

TEST(PageSpeech, NamesThePlaceThePointerComesOnto) {
    Spoken s(true);
    s.speech.polled(s.console, false);
    s.console.guide.setClickPlaces({{"a", 16, 16, 64, 32}, {"next", 16, 160, 88, 176}});
    const struct {
        pc::PointerOutcome outcome;
        Lines want;
    } steps[] = {
        {{Kind::movedToPlace, 0}, {"SAY a"}},
        {{Kind::movedByCell, 0}, {}},  // an arrow within the same place
        {{Kind::movedByCell, std::nullopt}, {}},
        {{Kind::movedByCell, 0}, {"SAY a"}},  // back onto it
        {{Kind::passedLast, 1}, {"SAY next"}},
        {{Kind::movedToPlace, 1}, {"SAY next"}},  // Tab on the only place named again
        {{Kind::clicked, 1}, {}},
        {{Kind::nothing, std::nullopt}, {}},
        {{Kind::notPointer, std::nullopt}, {}},
    };
    for (const auto& step : steps) {
        s.speech.keyed(s.console, step.outcome);
        EXPECT_EQ(s.take(), step.want) << static_cast<int>(step.outcome.kind);
    }
    s.speech.toggle(s.console);
    s.take();
    s.speech.keyed(s.console, {Kind::movedToPlace, 0});
    EXPECT_TRUE(s.take().empty()) << "off, no name is said";
}

TEST(PageSpeech, WithoutAServiceSaysSoInOneLineEachTimeAndStaysOff) {
    Spoken s(true, false);
    EXPECT_EQ(s.heard.connects, 0) << "not before the program's first input query";
    s.write(1, "Question one");
    s.settle();
    EXPECT_FALSE(s.speech.on());
    EXPECT_EQ(s.errors.str(), "plumw10: no speech service (no socket), so Plumwick plays without speech\n");
    s.speech.keyed(s.console, {Kind::movedToPlace, 0});
    s.speech.toggle(s.console);
    EXPECT_FALSE(s.speech.on());
    EXPECT_EQ(s.heard.connects, 2) << "F9 looks for the service again";
    EXPECT_EQ(s.errors.str(),
              "plumw10: no speech service (no socket), so Plumwick plays without speech\n"
              "plumw10: no speech service (no socket), so Plumwick plays without speech\n");
    // A service started meanwhile is found at the next F9.
    s.service = true;
    s.speech.toggle(s.console);
    EXPECT_TRUE(s.speech.on());
    EXPECT_EQ(s.take(), (Lines{"SAY Question one"}));
}

}  // namespace
