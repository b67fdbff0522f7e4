// The end of the bank on the real plumw10 binary: whole runs to the final page with its
// rating, the end siren and the closing tunes in sound.log, the final wait's "exit"; the
// announcement over the last question page; and the rating's arithmetic and table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "final_rating.hpp"
#include "headless/headless_host.hpp"
#include "pages.hpp"
#include "play_run.hpp"
#include "state.hpp"
#include "tunes.hpp"

namespace {

using namespace playtest;
using plumtest::putButton;
using plumtest::putPointer;

// Answers question `number` with a letter of the run's choosing.
using Chooser = std::function<std::string(int number)>;

// Answers the questions from `first` to 88 in turn, each followed by "next".
std::string answerOnTo(int first, const Chooser& choose) {
    std::string script;
    for (int n = first; n <= questionCount; ++n) script += answerWith(choose(n)) + clickOn(nextButton());
    return script;
}

// The final page as its wait shows it: the closing lines, "copy" and "exit" raised
// (golden/final_page.txt), with the rating lines and the pointer where "next" was clicked.
struct PageLine {
    int row, column;
    std::string text;
};

void putRatingAndPointer(TextDump& page, const std::vector<PageLine>& ratingLines) {
    for (const PageLine& line : ratingLines) page.put(line.row, line.column, line.text, onGrey(15));
    putPointer(page, pointerRow(nextButton()), pointerColumn(nextButton()));
}

TextDump finalPage(const std::vector<PageLine>& ratingLines) {
    TextDump page = plumtest::goldenPage("final_page");
    putRatingAndPointer(page, ratingLines);
    return page;
}

std::vector<PageLine> rated(int iq, const std::string& verdict) {
    return {{5, 5, "Your IQ rating is " + pc::numberText(iq)}, {6, 5, "This means:-"}, {8, 5, verdict}};
}

// The end siren: eight passes of 100 Hz to 2000 Hz and back in steps of 100 Hz, a fifth of a
// clock tick (4 units) each.
std::vector<SoundEntry> sirenEntries() {
    std::vector<SoundEntry> tones;
    const int steps = plumwick::entryDuration_steps(4);
    for (int pass = 0; pass < 8; ++pass) {
        for (int hz = 100; hz <= 2000; hz += 100) tones.push_back({steps, hz});
        for (int hz = 2000; hz >= 100; hz -= 100) tones.push_back({steps, hz});
    }
    return tones;
}

// The closing tunes set all they need before their first note, so they sound the same
// whatever came before.
std::vector<SoundEntry> closingTuneEntries() {
    plumwick::PlayerSettings settings;
    return tuneEntries({plumwick::finishTune1, plumwick::finishTune2, plumwick::finishTune3, plumwick::finishTune4,
                        plumwick::finishTune5, plumwick::finishTune6},
                       settings);
}

std::vector<SoundEntry> lastEntries(const SoundLog& log, std::size_t count) {
    return slice(log.entries, log.entries.size() >= count ? log.entries.size() - count : 0, count);
}

TEST(FinalPage, AWholeRunAnsweredRightRates150AndPlaysTheClosingTunesAfterTheSiren) {
    const ProgramRun run =
        play(intoQuiz() + answerOnTo(1, rightLetter) + "snap final_page\n" + clickOn(exitButton()) + "snap gone\n");
    EXPECT_TRUE(plumtest::matchesGolden(run.snap("final_page"), "final_page", [](TextDump& page) {
        putRatingAndPointer(page, rated(150, "You are either a genius or you cheated!"));
    })) << "the final page";
    // "exit" clears the screen and ends the run.
    EXPECT_EQ(run.exitText, "program 0");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.hasSnap("gone"));
    expectScreen(run.snap("final"), plumtest::clearedQuizScreen(15), "the screen at the end");

    const SoundLog log = soundLog(run);
    const std::vector<SoundEntry> closing = closingTuneEntries();
    EXPECT_EQ(lastEntries(log, closing.size()), closing);
    EXPECT_EQ(slice(log.entries, log.entries.size() - closing.size() - 320, 320), sirenEntries());
}

TEST(FinalPage, AWholeRunAnsweredWrongWithTheSoundOffRates100AndOnlyTheSirenSounds) {
    // The sound goes off after the first answer; the siren sounds all the same.
    const Chooser wrong = [](int n) { return wrongLetter(n); };
    const ProgramRun run = play(intoQuiz() + answerWith(wrongLetter(1)) + clickOn(beepButton()) +
                                clickOn(nextButton()) + answerOnTo(2, wrong) + "snap final_page\n");
    TextDump expected = finalPage(rated(100, "You should read more and watch less TV."));
    expectScreen(run.snap("final_page"), expected, "the final page");

    const SoundLog log = soundLog(run);
    plumwick::PlayerSettings settings;
    std::vector<SoundEntry> expectedLog =
        tuneEntries(std::vector<std::string_view>(5, plumwick::tuneTableEntry('A').text), settings);
    const std::vector<SoundEntry> second =
        tuneEntries(std::vector<std::string_view>(5, plumwick::tuneTableEntry('B').text), settings);
    expectedLog.insert(expectedLog.end(), second.begin(), second.end());
    const std::vector<SoundEntry> siren = sirenEntries();
    expectedLog.insert(expectedLog.end(), siren.begin(), siren.end());
    EXPECT_EQ(log.entries, expectedLog) << "the first answer's tunes, then the siren alone";
    EXPECT_EQ(log.bells, 3);
}

TEST(FinalPage, FiftyAnswersGiveNoRating) {
    // Question 1, then a jump to 40 and on to the end: 1 + 49 answers.
    const ProgramRun run = play(intoQuiz() + answerWith(rightLetter(1)) + jumpTyping("40") +
                                answerOnTo(40, rightLetter) + "snap final_page\n");
    expectScreen(run.snap("final_page"),
                 finalPage({{5, 2, "You have not answered enough questions for an IQ rating!"}}), "the final page");
}

TEST(FinalPage, FiftyOneAnswersWithOneGivenAgainAreRated) {
    // Question 1 twice (wrong both times), then 40 to 88 with 40 to 43 wrong: 45 right of 51,
    // 88.2 per cent.
    const Chooser mostlyRight = [](int n) { return n <= 43 ? wrongLetter(n) : rightLetter(n); };
    const ProgramRun run = play(intoQuiz() + answerWith(wrongLetter(1)) + jumpTyping("1") + answerWith(wrongLetter(1)) +
                                jumpTyping("40") + answerOnTo(40, mostlyRight) + "snap final_page\n");
    expectScreen(run.snap("final_page"), finalPage(rated(140, "You are very intelligent.")), "the final page");
}

TEST(FinalPage, ThePressOfNextThatLedHereIsNotRaisedOntoThePage) {
    // A press and its release that miss both buttons: the release redraws only a button of
    // this page, and none of them is pressed.
    const ProgramRun run = play(intoQuiz() + answerOnTo(1, rightLetter) + "click 320 40\nidle 3\nsnap clicked\n");
    TextDump expected = finalPage(rated(150, "You are either a genius or you cheated!"));
    putPointer(expected, 6, 41);
    expected.at(pointerRow(nextButton()), pointerColumn(nextButton())) = {' ', onGrey(15)};
    expectScreen(run.snap("clicked"), expected, "the final page after a stray click");
}

TEST(EndOfBank, TheAnnouncementGoesOverTheScoreLabelAndTheSirenSoundsWithTheSoundOff) {
    namespace fs = std::filesystem;
    ProgramRun run;
    const fs::path outDir = run.out();
    fs::create_directories(outDir);
    pc::HeadlessHost host(pc::script::parse(""), outDir, 0);
    pc::ConsoleSettings settings;
    settings.driveC = outDir / "drive_c";
    pc::Console console(host, settings);
    host.attach(console);
    {
        plumwick::PlumwickState s(console);
        s.sound.soundOn = 0;
        console.text.setColour(0, 7);
        console.text.clear();
        console.text.locate(22, 15);
        console.text.write("P r o g r e s s i v e   s c o r e  ");
        console.text.locate(23, 19);
        console.text.write("Correct  3");
        EXPECT_EQ(plumwick::endOfBank(s), plumwick::Page::finalPage);
        EXPECT_EQ(console.text.cursorRow(), 23) << "the announcement ends its line";
        TextDump expected = plumtest::clearedQuizScreen(0);
        expected.put(22, 15, "P r o g r e s s i v e   s c o r e  ", onGrey(0));
        expected.put(22, 14, "That's it, the end of the questions.", onGrey(15));
        expected.put(23, 19, "Correct  3", onGrey(0));
        host.recorder().snapped(console, "announced");
        expectScreen(*TextDump::load(outDir / "announced"), expected, "the last page with the announcement");
    }
    host.finish(console, pc::ProgramEnd{});
    EXPECT_EQ(soundLog(run).entries, sirenEntries());
}

struct Share {
    int right, wrong;
    int percent;
};

class PercentRight : public ::testing::TestWithParam<Share> {};

TEST_P(PercentRight, RoundsToTheNearestWithHalvesToEven) {
    const Share& c = GetParam();
    EXPECT_EQ(plumwick::percentRight(c.right, c.wrong), c.percent) << c.right << " right, " << c.wrong << " wrong";
}

INSTANTIATE_TEST_SUITE_P(Shares, PercentRight,
                         ::testing::Values(Share{51, 0, 100}, Share{0, 51, 0}, Share{179, 21, 90},  // 89.5
                                           Share{99, 101, 50},                                      // 49.5
                                           Share{125, 75, 62},                                      // 62.5
                                           Share{127, 73, 64},                                      // 63.5
                                           Share{45, 51 - 45, 88}, Share{2, 1, 67}, Share{1, 2, 33}, Share{88, 0, 100},
                                           Share{1, 87, 1}));

TEST(RatingTable, EachBandStartsAtItsThreshold) {
    struct Band {
        int percent;
        int iq;
        const char* verdict;
    };
    const Band bands[] = {
        {0, 100, "You should read more and watch less TV."},
        {49, 100, "You should read more and watch less TV."},
        {50, 110, "You are about average"},
        {59, 110, "You are about average"},
        {60, 120, "You are above average"},
        {69, 120, "You are above average"},
        {70, 130, "You are a clever person."},
        {79, 130, "You are a clever person."},
        {80, 140, "You are very intelligent."},
        {89, 140, "You are very intelligent."},
        {90, 150, "You are either a genius or you cheated!"},
        {100, 150, "You are either a genius or you cheated!"},
    };
    for (const Band& band : bands) {
        const plumwick::Rating rating = plumwick::ratingFor(band.percent);
        EXPECT_EQ(rating.iqRating, band.iq) << band.percent << " per cent";
        EXPECT_EQ(rating.verdict, band.verdict) << band.percent << " per cent";
    }
    // The halves that decide a band: 89.5 per cent is 150, 49.5 is 110.
    EXPECT_EQ(plumwick::ratingFor(plumwick::percentRight(179, 21)).iqRating, 150);
    EXPECT_EQ(plumwick::ratingFor(plumwick::percentRight(99, 101)).iqRating, 110);
}

}  // namespace
