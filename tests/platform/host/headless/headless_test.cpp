// The headless host end to end: the same launcher and console a program gets, driven by a
// script, with the outputs read back from the files it writes.
#include <gtest/gtest.h>

#include <memory>

#include "fault_setup.hpp"
#include "headless/script.hpp"
#include "headless_runs.hpp"

namespace {

namespace fs = std::filesystem;

// Counts are read through the press and release queries, and each of these also moves the script
// on, so the expected values depend on the order of the calls.
TEST(HeadlessHost, AClickReleasesAtTheNextQueryAndEachQueryRunsOneInputLine) {
    support::ProgramRun run;
    std::vector<std::string> seen;
    // The comment, the empty line and the leading blanks take no query of their own; otherwise the
    // passes below would shift.
    support::runLaunched(run, "# a comment\n\nclick 80 16\nmove 8 8\nidle 1\n  clicks 3 24 40\nidle 1\n",
                         [&](pc::Console& c) {
                             // The loop asks for one pass more than the script can feed. The run
                             // ends inside a query, so the fourth pass does not reach push_back.
                             for (int i = 0; i < 4; ++i) {
                                 // The press is asked for first: this query runs the click line,
                                 // and the release query after it lets the button go. That is how
                                 // one pass reports 1/1.
                                 auto press = c.mouse.pressInfo(pc::MouseButton::left);
                                 auto release = c.mouse.releaseInfo(pc::MouseButton::left);
                                 seen.push_back(std::to_string(press.count) + "/" + std::to_string(release.count) +
                                                "@" + std::to_string(c.mouse.x()) + "," + std::to_string(c.mouse.y()));
                             }
                         });
    // Each pass makes two queries. Pass 1: the click, then its release; pass 2: the move and
    // an idle query; pass 3: the three clicks and an idle query; pass 4 finds the script used up.
    ASSERT_EQ(seen.size(), 3u) << "the script ran out during the fourth pass";
    EXPECT_EQ(seen[0], "1/1@80,16");
    EXPECT_EQ(seen[1], "0/0@8,8");
    EXPECT_EQ(seen[2], "3/3@24,40");
    // The word "script" records that the run ended because its lines ran out. A program that ends
    // by itself leaves "program 0" instead.
    EXPECT_EQ(run.file("exit.txt"), "script\n");
    EXPECT_EQ(run.status, 0);
}

TEST(HeadlessHost, IdleLetsQueriesPassAndSnapWritesTheTextScreenAsDisplayed) {
    support::ProgramRun run;
    int queries = 0;
    // The five idle queries return no key. The sixth runs the snap and the key line together, so
    // the snapshot is taken before takeKey returns q.
    support::runLaunched(run, "idle 5\nsnap page\nkey q\n", [&](pc::Console& c) {
        // Foreground 14 on background 7 makes the attribute byte 0x7E, which the attribute file
        // shows as "7E" for each cell.
        c.text.setColour(14, 7);
        c.text.locate(2, 1);
        c.text.write("P l u m w i c k \xDA\xC4");
        c.text.setCell(3, 1, {0, 0x70});
        while (!c.keyboard.takeKey()) ++queries;
        c.end();
    });
    EXPECT_EQ(queries, 5);
    // The first 22 bytes are 16 for the spaced letters and two box characters of three bytes each
    // in UTF-8.
    EXPECT_EQ(run.row("page", 2).substr(0, 22), "P l u m w i c k \u250C\u2500");
    EXPECT_EQ(run.row("page", 3).substr(0, 1), " ") << "NUL shows as a blank";
    std::istringstream attr(run.file("page.attr"));
    std::string line;
    // The first getline passes over row 1; the second reads row 2, where the text was written.
    std::getline(attr, line);
    std::getline(attr, line);
    // Each of the 80 cells takes two hexadecimal digits. Offset 40 below is therefore column 21,
    // past the 18 columns that were written.
    ASSERT_EQ(line.size(), 160u);
    EXPECT_EQ(line.substr(0, 4), "7E7E");
    EXPECT_EQ(line.substr(40, 4), "0707") << "cells not written keep the mode's light grey on black";
    EXPECT_EQ(fs::exists(run.out() / "page.png"), PCQUIZ_WITH_PNG) << "a picture in a build with PNG files";
    EXPECT_TRUE(fs::exists(run.out() / "final.txt"));
    EXPECT_EQ(run.file("exit.txt"), "program 0\n");
}

TEST(HeadlessHost, GraphicsSnapshotsHoldIndexesAndPaletteWithoutThePointer) {
    support::ProgramRun run;
    // The script gives the pointer's place in mouse units, which count two to a pixel across in
    // this mode: 100 50 is the pixel 50,50 checked below.
    support::runLaunched(run, "move 100 50\nsnap g\n", [&](pc::Console& c) {
        c.setMode(pc::DisplayMode::graphics320x200);
        c.graphics.setPalette(96, 1, 2, 3);
        c.graphics.plot(319, 199, 96);
        c.mouse.reset();
        // The pointer has to be shown, or its absence from the snapshot would prove nothing.
        c.mouse.show();
        // The loop has no exit of its own; the run ends in a query once the script is used up.
        for (;;) c.mouse.status();
    });
    const std::string idx = run.file("g.idx"), pal = run.file("g.pal");
    // One byte a pixel gives 320 * 200 = 64000, and the palette has 256 entries of three bytes,
    // 768. A pixel x,y lies at y * 320 + x, so 319,199 is the last byte, 63999.
    ASSERT_EQ(idx.size(), 64000u);
    ASSERT_EQ(pal.size(), 768u);
    EXPECT_EQ(idx[199 * 320 + 319], 96);
    EXPECT_EQ(idx[50 * 320 + 50], 0) << "the pointer at 50,50 is not in the indexes";
    // The length is given so that the three palette bytes are compared as bytes, without relying
    // on a terminator.
    EXPECT_EQ(pal.substr(96 * 3, 3), std::string("\x01\x02\x03", 3));
    EXPECT_EQ(pal.substr(15 * 3, 3), std::string("\x3F\x3F\x3F", 3));
    EXPECT_TRUE(fs::exists(run.out() / "final.txt")) << "the mode found at start is back at the end";
    EXPECT_FALSE(fs::exists(run.out() / "final.idx"));
}

TEST(HeadlessHost, TheSoundLogHasOneLineAnEntryAndTimePassesOnlyWhileWaiting) {
    support::ProgramRun run;
    support::runLaunched(run, "idle 1\n", [&](pc::Console& c) {
        int step = 0;
        // Each entry is a frequency and a length in steps; frequency 0 is a rest.
        const int plan[][2] = {{440, 3}, {0, 2}, {440, 4}};
        int left = 0;
        // A small step handler of the program's own: three entries, then the clock stops.
        c.speaker.startClock([&] {
            // An entry set with length 3 returns early on the next two calls. The third call
            // counts down to 0 and falls through to the next entry, so each one lasts exactly its
            // number of steps.
            if (left > 0 && --left > 0) return;
            if (step == 3) {
                c.speaker.off();
                c.speaker.stopClock();
                return;
            }
            c.speaker.sound(plan[step][0]);
            left = plan[step][1];
            ++step;
        });
        c.mouse.status();  // polls cost no time
        while (c.speaker.clockRunning()) c.speakerWait();
        c.speaker.bell();
        c.mouse.status();
    });
    // A line holds the starting step, the length and the frequency: 0 + 3 = 3, 3 + 2 = 5, and the
    // last tone ends at step 9. The handler's call there stops the clock, and the bell follows at
    // step 10.
    EXPECT_EQ(run.file("sound.log"), "0 3 440\n3 2 0\n5 4 440\n10 bell\n");
}

TEST(HeadlessHost, WhatIsStillQueuedWhenTheProgramEndsIsPlayedOut) {
    support::ProgramRun run;
    // A player of the program's own whose step handler, like any, owns what it reads, so it
    // sounds on when the player goes with the program.
    struct Player {
        explicit Player(pc::Speaker& speaker) {
            // The counter is shared with the handler, not a member of Player, because the handler
            // is still called after the Player object is gone. The speaker may be held by
            // reference since it belongs to the console.
            speaker.startClock([&speaker, steps = std::make_shared<int>(0)] {
                // The test uses the count before the increment and the one below the count after
                // it. The first call, at step 0, starts the tone and the 600th, at step 599, ends
                // it: a length of 599.
                if ((*steps)++ == 0) speaker.sound(1000);
                if (*steps == 600) {
                    speaker.off();
                    speaker.stopClock();
                }
            });
        }
    };
    support::runLaunched(run, "", [&](pc::Console& c) {
        Player player(c.speaker);
        // The program ends without having waited a single step, so the whole tone is played after
        // it.
        c.end();
    });
    EXPECT_EQ(run.file("sound.log"), "0 599 1000\n");
    EXPECT_EQ(run.file("exit.txt"), "program 0\n");
}

TEST(HeadlessHost, KeysCarryTheLockStateAndBreaksEndTheProgram) {
    support::ProgramRun run;
    std::vector<pc::Key> keys;
    support::runLaunched(run, "locks num+caps\nkey ctrl+break\nkey Enter\nlocks none\ntype a,\nkey ctrl+c\nkey x\n",
                         [&](pc::Console& c) {
                             // The trap has to be in place before the first key read, because that
                             // read already meets the script's Ctrl+Break, which would otherwise
                             // end the run.
                             c.keyboard.defineTrap(15, 0xE4, 70, [] {});
                             c.keyboard.enableTrap(15);
                             for (;;)
                                 if (auto k = c.keyboard.takeKey()) keys.push_back(*k);
                         });
    // The trapped Ctrl+Break is swallowed; the typed keys are read before "key ctrl+c" ends
    // the run, so x is never read.
    ASSERT_EQ(keys.size(), 3u);
    // A key holds its character, its scan code and the lock state. 0x60 comes from "locks
    // num+caps"; after "locks none" the same field is 0.
    EXPECT_EQ(keys[0], (pc::Key{13, 28, 0x60}));
    EXPECT_EQ(keys[1], (pc::Key{'a', 30, 0}));
    EXPECT_EQ(keys[2], (pc::Key{',', 51, 0}));
    EXPECT_EQ(run.file("exit.txt"), "program 0\n");
}

TEST(HeadlessHost, DeviceSettingsApplyAtTheirPlaceInTheScript) {
    support::ProgramRun run;
    std::vector<std::string> results;
    support::runLaunched(
        run, "printer offline\nidle 1\nprinter ready\nfiles fail\nidle 1\ncommand fail\nidle 1\n", [&](pc::Console& c) {
            // A failure is recorded as its text and a success as "no failure", so one list can
            // check both in order.
            auto attempt = [&](const std::function<void()>& f) { results.push_back(faults::machineText(f)); };
            c.mouse.status();
            attempt([&] { c.printer.sendLine("page"); });
            c.mouse.status();
            attempt([&] { c.printer.sendLine("page"); });
            attempt([&] { c.drive.createText("c:\\plumw.txt"); });
            c.mouse.status();
            attempt([&] { c.commands.run("md c:\\temp"); });
            // The script has no line left for this query, which ends the run.
            c.mouse.status();
        });
    EXPECT_EQ(results,
              (std::vector<std::string>{"Device timeout", "no failure", "Device I/O error", "File not found"}));
    // Only the line sent while the printer was ready is in the file, with a carriage return and
    // line feed added; the one that timed out left nothing.
    EXPECT_EQ(run.file("lpt1.bin"), "page\r\n");
    EXPECT_TRUE(fs::is_directory(run.out() / "drive_c"));
}

TEST(HeadlessHost, AFatalErrorShowsItsTextAndWaitsForOneKey) {
    support::ProgramRun run;
    support::runLaunched(run, "key a\nkey b\nsnap after\n", [&](pc::Console& c) {
        c.text.locate(5, 10);
        c.text.write("half a line");
        // Peeking runs the script's first line and leaves key a in the buffer. The wait after the
        // error must discard it, or the message would be dismissed at once.
        c.keyboard.peekKey();  // the first key is waiting before the failure
        throw pc::FatalError("Out of DATA", "readRecord");
    });
    // The program left the cursor in the middle of row 5, so the message starts on a fresh row, 6,
    // and the prompt follows on row 7.
    EXPECT_EQ(run.row("final", 6).substr(0, 26), "Out of DATA in readRecord ");
    EXPECT_EQ(run.row("final", 7).substr(0, 31), "Hit any key to return to system");
    EXPECT_EQ(run.file("exit.txt"), "program 0\n") << "key a was flushed, key b ended the wait";
    // The run was over when key b ended the wait, so the snap line behind it was not carried out.
    EXPECT_FALSE(fs::exists(run.out() / "after.txt"));
}

TEST(HeadlessHost, AMalformedScriptStopsTheRunBeforeItStarts) {
    // The lines cover different kinds of mistake: a missing or non-numeric number, an unknown word
    // or key, a count of 0, a snap name that leaves the output folder, and names the run uses
    // itself.
    const char* scripts[] = {"move 1\n",       "click a b\n", "down thumb\n", "key F13\n",
                             "locks scroll\n", "idle 0\n",    "snap ../x\n",  "printer jammed\n",
                             "files maybe\n",  "jump 3\n",    "snap exit\n",  "snap final\n"};
    for (const char* script : scripts) {
        support::ProgramRun run;
        bool started = false;
        // A valid line stands before the bad one. That the program still does not start shows the
        // whole script is checked first, not line by line as it runs.
        support::runLaunched(run, std::string("idle 1\n") + script, [&](pc::Console&) { started = true; });
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_FALSE(started) << script;
    }
}

TEST(ScriptReader, ASnapNamedLikeOneOfTheRunsOwnFilesIsMalformedAtItsLine) {
    // A snap NAME writes NAME.txt, .attr, .png, .idx and .pal beside the run's exit.txt,
    // final.*, sound.log, lpt1.bin and drive_c.
    const struct {
        // Names are compared without regard to case, and as a whole: "finals" is free. So is
        // "sound", since a snap adds endings other than .log, and "exit.txt", whose text file
        // would be exit.txt.txt.
        const char* name;
        const char* overwritten;  // empty: the name is free
    } cases[] = {
        {"exit", "exit.txt"}, {"final", "final.txt"}, {"EXIT", "exit.txt"}, {"Final", "final.txt"},
        {"sound", ""},        {"lpt1", ""},           {"drive_c", ""},      {"exit.txt", ""},
        {"finals", ""},       {"sound.log", ""},      {"exit-page", ""},
    };
    for (const auto& c : cases) {
        const pc::script::ParseResult result =
            pc::script::parse(std::string("idle 1\n# a snap\nsnap ") + c.name + "\n");
        if (*c.overwritten) {
            EXPECT_EQ(result.errorLine, 3) << c.name;
            EXPECT_NE(result.error.find(c.overwritten), std::string::npos) << c.name << ": " << result.error;
            // A failed parse hands back no commands, not even the valid idle before the error, so
            // a caller cannot run half a script.
            EXPECT_TRUE(result.script.empty()) << c.name;
        } else {
            EXPECT_EQ(result.errorLine, 0) << c.name << ": " << result.error;
        }
    }
}

TEST(HeadlessHost, BadHostOptionsGiveStatus2) {
    // In order: an hour out of range, an unknown option, a value given to an option that takes
    // none, and a missing value.
    const std::vector<std::vector<std::string>> cases = {
        {"--clock", "25:00:00"}, {"--frobnicate"}, {"--mute=yes"}, {"--lpt1"}};
    for (const auto& extra : cases) {
        support::ProgramRun run;
        support::runLaunched(
            run, "", [](pc::Console&) {}, extra);
        EXPECT_EQ(run.status, 2) << extra[0];
    }
}

TEST(HeadlessHost, TheClockStartsAtTheGivenTimeAndTheMouseCanBeAbsent) {
    support::ProgramRun run;
    long seconds = -1;
    int status = 0;
    support::runLaunched(run, "",
                         [&](pc::Console& c) {
                             seconds = c.secondsSinceMidnight();
                             status = c.mouse.reset().status;
                         },
                         {"--clock", "13:45:10", "--no-mouse"});
    // The expected value is 46800 + 2700 + 10 = 49510. It can be compared exactly because the
    // run's clock does not advance with real time.
    EXPECT_EQ(seconds, 13 * 3600 + 45 * 60 + 10);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run.file("exit.txt"), "program 0\n");
}

}  // namespace

namespace {

TEST(HeadlessHost, AClickPressedAtAKeyboardReadIsSeenByTheNextMouseRead) {
    support::ProgramRun run;
    std::vector<int> buttons;
    support::runLaunched(run, "click 40 40\nidle 3\n", [&](pc::Console& c) {
        // A wait that reads a key and then the pointer on every pass.
        for (;;) {
            // The key read comes first on purpose: it also moves the script on, so the click goes
            // down here and the status read after it must still find the button pressed.
            c.keyboard.takeKey();
            buttons.push_back(c.mouse.status().buttons);
        }
    });
    // Pass 1: the click presses at the key read and the status read sees it down; pass 2:
    // the release at the key read, and the status read sees it up.
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], 1);
    EXPECT_EQ(buttons[1], 0);
}

TEST(HeadlessHost, TypedKeystrokesAreReadBeforeTheScriptGoesOn) {
    support::ProgramRun run;
    std::string typed;
    int statusReads = 0;
    support::runLaunched(run, "type 12\nkey Enter\nsnap typed\n", [&](pc::Console& c) {
        for (;;) {
            if (auto k = c.keyboard.takeKey()) {
                typed += static_cast<char>(k->ch);
                // Enter's character 13 is written as a cell like any other, and the text file
                // shows it as the note U+266A. Its three bytes after "12" make the five compared
                // below.
                c.text.write(std::string(1, static_cast<char>(k->ch)));
            } else {
                c.mouse.status();
                ++statusReads;
            }
        }
    });
    EXPECT_EQ(typed, "12\r");
    EXPECT_EQ(run.row("typed", 1).substr(0, 5), "12\u266A") << "the snapshot comes after every key was read";
    EXPECT_EQ(statusReads, 0) << "the script ran out at the key read after Enter";
}

}  // namespace

#include "common/text_lines.hpp"

namespace {

TEST(TextLines, TheScreenAsTextStopsAtItsLastWrittenRowWithoutTrailingBlanks) {
    pc::TextScreen screen;
    // A screen with nothing written gives an empty string, not 25 empty lines.
    EXPECT_EQ(pc::textScreenLines(screen), "");
    screen.locate(1, 1);
    screen.write("Mousedriver not installed.");
    screen.locate(3, 5);
    screen.write("\xDA\xC4 ");
    // A NUL cell reads as a blank, so column 1 becomes one of the four leading blanks of row 3.
    // The blank written after the box characters is cut off, while the untouched row 2 stays as an
    // empty line.
    screen.setCell(3, 1, {0, 0x07});
    EXPECT_EQ(pc::textScreenLines(screen), "Mousedriver not installed.\n\n    \u250C\u2500\n");
    // A single row keeps its trailing blanks: 78 one-byte cells and two of three bytes make 84.
    EXPECT_EQ(pc::textRowUtf8(screen, 3).size(), 80u + 2 * 2) << "two box characters of three bytes";
}

}  // namespace
