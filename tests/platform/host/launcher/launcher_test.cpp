// The launcher's side of a run: the options a program is offered and refused, the folder of
// drive C, and where the program's files are said to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/user_folders.hpp"
#include "headless_runs.hpp"
#include "launcher/drive_folder.hpp"
#include "platform/console.hpp"
#include "platform/launcher.hpp"

namespace {

namespace fs = std::filesystem;

// Only four values are set here, so sound, printer, driveC and timeOfDay keep the defaults of
// ProgramInfo; the help test relies on them to find --lpt1 and --drive-c offered.
const pc::ProgramInfo everything{"plumw10", "Plumwick", "1.0", true};
// As Snarlgate: a graphics screen, and no sound, printer, files or clock.
const pc::ProgramInfo graphicsOnly = [] {
    // The four device flags have to be switched off by name, since a program has these devices
    // unless it says otherwise. The tests run both programs to show where the launcher's answers
    // differ.
    pc::ProgramInfo info{"snarlgt", "Snarlgate", "1.0", false};
    info.sound = info.printer = info.driveC = info.timeOfDay = false;
    return info;
}();

// What one launch left behind. The starting status of -1 is none of the values the tests expect
// (0, 1 and 2), and started turns true only inside the program's main, so it tells a refusal from
// a run that failed later.
struct Launched {
    int status = -1;
    bool started = false;
    std::string out, err;
};

// `program`, handed what the command line gave, launched as `info`'s main with `args`.
Launched launchReading(const pc::ProgramInfo& info, std::vector<std::string> args,
                       const std::function<void(pc::Console&, const pc::GivenOptions&)>& program) {
    // The command's name goes in first because argv[0] is the program. It must happen before the
    // pointers below are taken: they point into the strings of args, and a later insert could move
    // them.
    args.insert(args.begin(), info.command);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    Launched l;
    // Both streams are captured around the single call to runProgram, so out and err hold the text
    // of this launch alone. GoogleTest allows one capture of a stream at a time, which is why each
    // launch ends its own captures before it returns.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    l.status = pc::runProgram(static_cast<int>(argv.size()), argv.data(), info,
                              [&](pc::Console& c, const pc::GivenOptions& given) {
                                  // Set before the program runs, so that a program that throws
                                  // still counts as started.
                                  l.started = true;
                                  program(c, given);
                              });
    l.out = testing::internal::GetCapturedStdout();
    l.err = testing::internal::GetCapturedStderr();
    return l;
}

// The short form for tests that don't look at the given options. The inner lambda may hold program
// by reference because launchReading is done with it before this function returns.
Launched launch(
    const pc::ProgramInfo& info, std::vector<std::string> args,
    const std::function<void(pc::Console&)>& program = [](pc::Console&) {}) {
    return launchReading(info, std::move(args), [&program](pc::Console& c, const pc::GivenOptions&) { program(c); });
}

// Counts line ends, so a message without its closing newline would count as 0 lines and fail a
// test that expects 1.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The help's line for an option: from the option at the line's start (after its indent) to
// the line's end, or empty when no line starts with it.
std::string helpLine(const std::string& help, const std::string& option) {
    // The space after the option keeps --window from matching the line of --windowed, and the
    // newline with two spaces keeps out mentions in the middle of another line. The 3 skipped
    // characters below are that newline and indent, so the result starts at the option itself.
    const std::size_t at = help.find("\n  " + option + " ");
    if (at == std::string::npos) return {};
    return help.substr(at + 3, help.find('\n', at + 1) - at - 3);
}

// Two ways of looking are used here. A device option must be missing from the whole help text of a
// program without the device, even as a mention in another line, while an option that is taken
// must have a line of its own.
TEST(Launcher, HelpListsWhatTheProgramTakesAndSaysWhatChangesNothing) {
    const Launched plumwick = launch(everything, {"--help"});
    const Launched snarlgate = launch(graphicsOnly, {"--help"});
    EXPECT_EQ(plumwick.status, 0);
    EXPECT_EQ(snarlgate.status, 0);
    // Refused by a program without the device: never offered to it.
    for (const char* option : {"--terminal", "--lpt1", "--drive-c"}) {
        EXPECT_NE(plumwick.out.find(option), std::string::npos) << option;
        EXPECT_EQ(snarlgate.out.find(option), std::string::npos) << option;
    }
    // Taken by every program; one without sound or clock is told that they change nothing.
    for (const char* option : {"--mute", "--wav", "--clock"}) {
        EXPECT_NE(helpLine(plumwick.out, option), "") << option;
        EXPECT_NE(helpLine(snarlgate.out, option), "") << option;
    }
    // The remark is looked for in the option's own line, so the same words elsewhere in the help
    // would not do.
    EXPECT_NE(helpLine(snarlgate.out, "--mute").find("Snarlgate makes no sound"), std::string::npos) << snarlgate.out;
    EXPECT_NE(helpLine(snarlgate.out, "--wav").find("silence"), std::string::npos) << snarlgate.out;
    EXPECT_NE(helpLine(snarlgate.out, "--clock").find("Snarlgate reads no clock"), std::string::npos) << snarlgate.out;
    // The counterpart for a program that does have sound: its --mute line must not carry the
    // remark.
    EXPECT_EQ(helpLine(plumwick.out, "--mute").find("accepted"), std::string::npos) << plumwick.out;
    for (const char* option :
         {"--window", "--scaling", "--renderer", "--fullscreen", "--windowed", "--headless", "--no-mouse", "-h,"})
        EXPECT_NE(helpLine(snarlgate.out, option), "") << option;
}

TEST(Launcher, OptionsForDevicesAProgramLacksAreRefusedInOneLine) {
    support::TempFolder folder;
    // The two options that take a value get one that is usable, a file name in an existing folder
    // and the folder itself, so the missing device is the only ground for a refusal.
    const std::vector<std::vector<std::string>> cases = {
        {"--terminal"}, {"--lpt1", (folder.path() / "lpt1.txt").string()}, {"--drive-c", folder.path().string()}};
    for (const auto& args : cases) {
        const Launched l = launch(graphicsOnly, args);
        EXPECT_EQ(l.status, 2) << args[0];
        EXPECT_FALSE(l.started) << args[0];
        EXPECT_EQ(lines(l.err), 1) << l.err;
        // rfind with position 0 can match at the start only, so this asks whether the message
        // begins with the command, the option and the program's title. What follows the title
        // differs by device and is left open.
        EXPECT_EQ(l.err.rfind("snarlgt: " + args[0] + ": Snarlgate ", 0), 0u) << l.err;
        EXPECT_EQ(l.err.find("--headless"), std::string::npos) << l.err;
    }
    // The refusal has to come before the printer file is opened, or a refused command would leave
    // an empty file behind.
    EXPECT_FALSE(fs::exists(folder.path() / "lpt1.txt"));
}

// Every host's options, the console's and the command's are read through one reader: each
// fault is told in its own words, for either program, and the first fault on the line wins,
// with the rules of options given together checked once every option is read.
TEST(Launcher, EachFaultOfTheCommandLineIsOneLineInItsOwnWords) {
    // Each row pairs a command line with the text expected between the command's name and the
    // closing hint. A bare -- ends the options: an x after it is an unexpected argument, and with
    // nothing after it the line is judged as if it were not there, so --headless s -- still lacks
    // its --out.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"-h=1"}, "unknown option '-h=1'"},
        {{"x"}, "unexpected argument 'x'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "x"}, "unexpected argument 'x'"},
        {{"--scaling"}, "--scaling needs a value"},
        {{"--scaling="}, "--scaling needs a value"},
        {{"--out", ""}, "--out needs a value"},
        {{"--mute=1"}, "--mute takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--scaling", "bad"}, "--scaling wants sharp, nearest or integer, not 'bad'"},
        {{"--clock=12:00"}, "--clock wants HH:MM:SS, not '12:00'"},
        {{"--headless", "s"}, "--headless needs --out DIR"},
        {{"--headless", "s", "--"}, "--headless needs --out DIR"},
        {{"--out", "o"}, "--out goes with --headless SCRIPT"},
        {{"--wav", "w"}, "--wav goes with --headless SCRIPT"},
        {{"--window", "--terminal"}, "choose one of --headless, --terminal and --window"},
        {{"--fullscreen", "--windowed"}, "choose one of --fullscreen and --windowed"},
        {{"--bogus", "--scaling", "bad"}, "unknown option '--bogus'"},
        {{"--fullscreen", "--windowed", "--out", "o"}, "--out goes with --headless SCRIPT"},
        {{"--fullscreen", "--windowed", "--headless", "s", "--out", "o", "--window"},
         "choose one of --headless, --terminal and --window"},
    };
    // Both programs must give the same words, which also fixes an order: for the graphics program,
    // --window with --terminal is told as a choice of one, not as a terminal it lacks. Among the
    // rules for options given together, those on the host and on --out come before the one on
    // --fullscreen and --windowed, as the last two rows show.
    for (const pc::ProgramInfo* info : {&everything, &graphicsOnly})
        for (const auto& c : cases) {
            const Launched l = launch(*info, c.args);
            EXPECT_EQ(l.status, 2) << c.line;
            EXPECT_FALSE(l.started) << c.line;
            EXPECT_EQ(l.err, info->command + ": " + c.line + " (try --help)\n");
        }
}

// A refusal for a missing device waits until the line is read, so a later --help still wins with
// status 0. Between two refused options the order on the command line decides, which the swapped
// pair shows; x and y are plain names that are never opened.
TEST(Launcher, HelpComesBeforeRefusalsAndTheFirstRefusedOptionGivenIsTheOneTold) {
    EXPECT_EQ(launch(graphicsOnly, {"--terminal", "--help"}).status, 0);
    EXPECT_EQ(launch(graphicsOnly, {"--lpt1", "x", "--drive-c", "y"}).err,
              "snarlgt: --lpt1: Snarlgate does not print\n");
    EXPECT_EQ(launch(graphicsOnly, {"--drive-c", "y", "--lpt1", "x"}).err,
              "snarlgt: --drive-c: Snarlgate writes no files\n");
}

// A program's own option is a row of its own table: read, checked and listed as the hosts'
// are, after the console's, and handed to the program; no other program takes it.
TEST(Launcher, AProgramsOwnOptionIsOneRowOfItsTable) {
    // A copy, so that the row added below stays out of the shared everything, which is used
    // further down as the program that does not know --bank.
    pc::ProgramInfo withBank = everything;
    withBank.options.options.push_back({.name = "--bank",
                                        .takesValue = true,
                                        .check = [](const std::string& value) -> std::string {
                                            // A value that ends in .txt passes. For any other, the
                                            // returned text is the fault, and the launcher puts
                                            // the command's name before it and the hint after it:
                                            // mine.csv gives the full line expected near the end
                                            // of this test.
                                            return value.ends_with(".txt")
                                                       ? ""
                                                       : "--bank wants a text file, not '" + value + "'";
                                        },
                                        .help = {{"--bank FILE", pc::sameForEvery("the questions of FILE")}}});
    // The expected text spans three whole lines, so it fixes the place of the new row, between
    // --clock and --help, as well as the column where the explanations start.
    const std::string help = launch(withBank, {"--help"}).out;
    EXPECT_NE(help.find("  --clock HH:MM:SS      time of day at start\n"
                        "  --bank FILE           the questions of FILE\n"
                        "  -h, --help            these options\n"),
              std::string::npos)
        << help;
    // The row belongs to the copy alone: the help of the unchanged program has no line for it.
    EXPECT_EQ(helpLine(launch(everything, {"--help"}).out, "--bank"), "");

    support::TempFolder folder;
    const std::string script = (folder.path() / "empty.script").string();
    // The unnamed stream is closed at the end of the statement, so the script exists on disk
    // before the launch reads it. An empty script is enough, because the program passed here
    // returns without asking for input.
    std::ofstream(script) << "";
    std::optional<std::string> bank;
    const Launched taken =
        launchReading(withBank, {"--bank", "mine.txt", "--headless", script, "--out", (folder.path() / "out").string()},
                      [&bank](pc::Console&, const pc::GivenOptions& given) { bank = given.value("--bank"); });
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(bank, "mine.txt");
    // The value is checked in the --bank=VALUE form too, and while the line is read, so no host
    // needs to be named for the fault to be told.
    EXPECT_EQ(launch(withBank, {"--bank=mine.csv"}).err,
              "plumw10: --bank wants a text file, not 'mine.csv' (try --help)\n");
    EXPECT_EQ(launch(everything, {"--bank", "mine.txt"}).err, "plumw10: unknown option '--bank' (try --help)\n");
}

// An option that names a file of the player's: the launcher reads it before any host opens
// and hands its bytes over; one it cannot read ends the command. The program may end the
// command itself before any host opens, with its words on standard output and error.
TEST(Launcher, AFileAProgramsOptionNamesIsReadBeforeAnyHostAndTheProgramMayEndFirst) {
    support::TempFolder folder;
    const fs::path quiz = folder.path() / "quiz.txt";
    std::ofstream(quiz) << "the questions";
    pc::ProgramInfo withFile = everything;
    // Giving the row a size limit makes its value a file to be read: the program gets the content
    // through given.file, and not just the name. The limit is kept small so that the test can pass
    // it by one byte.
    withFile.options.options.push_back({.name = "--bank", .takesValue = true, .fileLimit_bytes = 100});
    std::optional<std::string> handed;
    // Runs after the file is read and before any host opens. Returning nullopt lets the run go on;
    // returning an EarlyEnd ends the command with that status and those texts. The content seen is
    // kept in handed, so the test can tell whether the hook was reached at all.
    withFile.beforeRun = [&handed](const pc::GivenOptions& given) -> std::optional<pc::EarlyEnd> {
        handed = given.file("--bank") ? std::optional<std::string>(*given.file("--bank")) : std::nullopt;
        if (*handed == "the questions") return std::nullopt;
        return pc::EarlyEnd{.status = 1, .out = "said\n", .err = "quiz.txt:1:1: wrong\x1b[2J\n"};
    };
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    std::optional<std::string> seen;
    const Launched taken = launchReading(
        withFile, {"--bank", quiz.string(), "--headless", script, "--out", (folder.path() / "out").string()},
        [&seen](pc::Console&, const pc::GivenOptions& given) { seen = *given.file("--bank"); });
    // The same content must arrive twice, first in beforeRun and then in the program's main.
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(handed, "the questions");
    EXPECT_EQ(seen, "the questions");

    // Opening the stream again replaces the old content, so beforeRun now takes its other branch.
    // The launch asks for --terminal, but the command ends before that host would open, so the
    // test needs no real terminal.
    std::ofstream(quiz) << "other questions";
    const Launched ended = launch(withFile, {"--bank", quiz.string(), "--terminal"});
    EXPECT_FALSE(ended.started);
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.out, "said\n");
    // The escape byte comes out as the four characters \x1b, while the newline that ends the
    // message is kept as a newline.
    EXPECT_EQ(ended.err, "quiz.txt:1:1: wrong\\x1b[2J\n") << "the file's text shown as any text from outside";

    struct Unread {
        fs::path path;
        std::string line;
    };
    // 101 bytes is the smallest size over the limit of 100.
    std::ofstream(folder.path() / "large.txt") << std::string(101, 'x');
    for (const Unread& c : {Unread{folder.path() / "none.txt", "no such file"},
                            Unread{folder.path() / "large.txt", "larger than 100 bytes"},
                            Unread{folder.path(), "a folder, not a regular file"}}) {
        // Cleared for each case, since the launch before this loop left its text here and the
        // check below would otherwise see that.
        handed.reset();
        const Launched refused = launch(withFile, {"--bank", c.path.string(), "--terminal"});
        EXPECT_EQ(refused.status, 2);
        EXPECT_FALSE(handed) << "nothing handed over";
        // The line names the option, the path and the reason, but has no hint to try --help: the
        // command line was well formed and the fault lies with the file.
        EXPECT_EQ(refused.err, "plumw10: --bank: cannot read " + c.path.string() + ": " + c.line + "\n");
    }
}

TEST(Launcher, AProgramWithoutSoundOrClockTakesTheirOptionsAndStillChecksTheClock) {
    support::TempFolder folder;
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    const fs::path wav = folder.path() / "run.wav";
    // All three options are given in one run that must succeed. The wave file has to exist
    // afterwards even though the program makes no sound, so a script that expects the file works
    // with every program.
    const Launched taken = launch(graphicsOnly, {"--headless", script, "--out", (folder.path() / "out").string(),
                                                 "--mute", "--clock", "12:00:00", "--wav", wav.string()});
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_TRUE(taken.started);
    EXPECT_TRUE(fs::is_regular_file(wav));
    // The value is checked whether or not the program reads the clock. 25 is past the last hour of
    // a day, so it is refused although the form HH:MM:SS is right.
    const Launched badClock = launch(graphicsOnly, {"--clock", "25:00:00"});
    EXPECT_EQ(badClock.status, 2);
    EXPECT_FALSE(badClock.started);
    EXPECT_NE(badClock.err.find("--clock wants HH:MM:SS"), std::string::npos) << badClock.err;
}

// A folder the player names is taken as it is or refused, never made: a mistyped path would
// otherwise turn into a new, empty drive.
TEST(Launcher, AGivenDriveCMustBeAnExistingFolder) {
    support::TempFolder folder;
    std::ofstream(folder.path() / "a file") << "x";
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    const struct {
        fs::path driveC;
        const char* why;
    } cases[] = {{folder.path() / "missing", "no such folder"}, {folder.path() / "a file", "not a folder"}};
    // The rest of the command is complete and valid, so the drive folder is the only thing that
    // can stop the run.
    for (const auto& c : cases) {
        const Launched l = launch(everything, {"--headless", script, "--out", (folder.path() / "out").string(),
                                               "--drive-c", c.driveC.string()});
        EXPECT_EQ(l.status, 2) << c.driveC;
        EXPECT_FALSE(l.started);
        EXPECT_EQ(lines(l.err), 1) << l.err;
        EXPECT_NE(l.err.find(c.why), std::string::npos) << l.err;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "missing")) << "only the default folder is ever made";
    // The same command with an existing folder starts, which shows that the refusals above came
    // from --drive-c and not from the script or --out.
    const Launched good = launch(everything, {"--headless", script, "--out", (folder.path() / "out").string(),
                                              "--drive-c", folder.path().string()});
    EXPECT_EQ(good.status, 0);
    EXPECT_TRUE(good.started);
}

TEST(Launcher, TheDefaultDriveFolderNeedsAHomeAndNeverMakesOne) {
    support::TempFolder folder;
    // getenv returns a pointer into the environment, which the setenv and unsetenv calls below may
    // change or free, so the value is copied into a string first.
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    // XDG_DATA_HOME comes before HOME when it is set, as the end of this test shows, so it has to
    // be gone for the checks on HOME to mean anything.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_NE(pc::defaultDriveFolder("plumwick").error.find("HOME is not set"), std::string::npos);
    // A relative home would be a different folder from each folder the program starts in.
    for (const auto& [value, why] :
         {std::pair{"", "HOME is not set"}, std::pair{"relhome", "HOME is not an absolute path"},
          std::pair{".", "HOME is not an absolute path"}}) {
        setenv("HOME", value, 1);
        EXPECT_NE(pc::defaultDriveFolder("plumwick").error.find(why), std::string::npos) << "HOME=" << value;
        // The shared helper is asked directly as well, with no XDG value and another subfolder, to
        // show that it gives no folder for these homes either.
        EXPECT_FALSE(pc::userBaseFolder(nullptr, value, ".local/state")) << "HOME=" << value;
    }
    // An absolute path passes the checks above, so what is told here is that the folder itself is
    // missing. Making it could hide a wrong HOME, so the message points to --drive-c and nothing
    // is created.
    const fs::path missingHome = folder.path() / "nobody";
    setenv("HOME", missingHome.c_str(), 1);
    const pc::DriveFolder none = pc::defaultDriveFolder("plumwick");
    EXPECT_NE(none.error.find("does not exist"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--drive-c DIR"), std::string::npos) << none.error;
    EXPECT_FALSE(fs::exists(missingHome));
    // Now the home exists, and every level below it, from .local down to drive_c, is made on the
    // way.
    setenv("HOME", folder.path().c_str(), 1);
    const pc::DriveFolder made = pc::defaultDriveFolder("plumwick");
    EXPECT_EQ(made.error, "");
    EXPECT_EQ(made.path, folder.path() / ".local" / "share" / "plumwick" / "drive_c");
    EXPECT_TRUE(fs::is_directory(made.path));
    // HOME is still set here, so the result shows which of the two wins. The program's own folder
    // and drive_c are added below data just as they are below .local/share.
    setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
    EXPECT_EQ(pc::defaultDriveFolder("plumwick").path, folder.path() / "data" / "plumwick" / "drive_c");
    unsetenv("XDG_DATA_HOME");
    if (home) setenv("HOME", home->c_str(), 1);
}

// With --out and no --drive-c, drive C is the folder drive_c inside the output folder, so
// c:\temp\plumw.txt ends up as drive_c/temp/plumw.txt there.
TEST(Launcher, DriveCFilesAreNamedWithTheirRealPathAndAProgramWithoutDriveMakesNoFolder) {
    support::TempFolder folder;
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    const fs::path out = folder.path() / "out";
    const Launched plumwick = launch(everything, {"--headless", script, "--out", out.string()}, [](pc::Console& c) {
        c.drive.makeDirectory("c:\\temp");
        c.drive.createText("c:\\temp\\plumw.txt")->writeLine("listing");
    });
    // The whole of standard error is compared, so the new directory must not get a line of its
    // own. The expected path is made canonical because the temporary folder may be reached through
    // a link.
    EXPECT_EQ(plumwick.err, "plumw10: c:\\temp\\plumw.txt is " +
                                fs::weakly_canonical(out / "drive_c" / "temp" / "plumw.txt").string() + "\n");
    const fs::path out2 = folder.path() / "out2";
    const Launched snarlgate = launch(graphicsOnly, {"--headless", script, "--out", out2.string()});
    EXPECT_EQ(snarlgate.status, 0);
    // exit.txt shows that the run did write its results, which gives the two missing names below
    // their meaning.
    EXPECT_TRUE(fs::exists(out2 / "exit.txt"));
    EXPECT_FALSE(fs::exists(out2 / "drive_c"));
    EXPECT_FALSE(fs::exists(out2 / "lpt1.bin"));
}

// Escape sequences in a folder name could change the terminal's title or clear its screen. C2 9B
// is the UTF-8 form of a single control character that starts such a sequence, E2 95 is a
// three-byte character cut short, and a backslash is doubled so that an escaped byte can't be
// confused with a name that spells it out. A whole printable character such as C3 A9 stays as it
// is.
TEST(Launcher, AFolderNameInTheLinesOnStandardErrorHasItsControlBytesEscaped) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"title\x1b]0;owned\x07", "title\\x1b]0;owned\\x07"},
        {"clear\x1b[2J\x1b[H", "clear\\x1b[2J\\x1b[H"},
        {"line\rfeed\n", "line\\x0dfeed\\x0a"},
        {"csi \xc2\x9b"
         "2J",
         "csi \\xc2\\x9b2J"},
        {"cut \xe2\x95", "cut \\xe2\\x95"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        support::TempFolder folder;
        // Only the parent is made canonical, and the odd name is then added unchanged, so the
        // expected line can be put together from the same parent and the escaped name.
        const fs::path drive = fs::weakly_canonical(folder.path()) / c.name;
        fs::create_directories(drive);
        const std::string script = (folder.path() / "empty.script").string();
        std::ofstream(script) << "";
        const Launched l = launch(
            everything, {"--headless", script, "--out", (folder.path() / "out").string(), "--drive-c", drive.string()},
            [](pc::Console& console) {
                console.drive.makeDirectory("c:\\temp");
                console.drive.createText("c:\\temp\\plumw.txt")->writeLine("listing");
            });
        EXPECT_EQ(l.status, 0) << c.shown;
        EXPECT_EQ(l.err, "plumw10: c:\\temp\\plumw.txt is " + fs::weakly_canonical(folder.path()).string() + "/" +
                             c.shown + "/temp/plumw.txt\n")
            << c.shown;
    }
}

// The printer file is opened before the program starts, so a bad path ends the command with status
// 2 and not in the middle of a printout. The reason is the system's own text, and the path is
// escaped in the same way as in the other lines.
TEST(Launcher, AnOutputThatCannotBeStartedIsRefusedWithTheSystemsReason) {
    support::TempFolder folder;
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    fs::create_directories(folder.path() / "a folder");
    const struct {
        std::string lpt1, line;
    } cases[] = {
        {(folder.path() / "missing" / "lpt1.prn").string(), "cannot write printer file " +
                                                                (folder.path() / "missing" / "lpt1.prn").string() +
                                                                ": No such file or directory"},
        {(folder.path() / "mis\x1bsing" / "lpt1.prn").string(),
         "cannot write printer file " + (folder.path() / "mis\\x1bsing" / "lpt1.prn").string() +
             ": No such file or directory"},
        {(folder.path() / "a folder").string(),
         "cannot write printer file " + (folder.path() / "a folder").string() + ": Is a directory"},
    };
    // The lines end without the hint to try --help, as the options themselves were right.
    for (const auto& c : cases) {
        const Launched l =
            launch(everything, {"--headless", script, "--out", (folder.path() / "out").string(), "--lpt1", c.lpt1});
        EXPECT_EQ(l.status, 2) << c.line;
        EXPECT_FALSE(l.started) << c.line;
        EXPECT_EQ(l.err, "plumw10: " + c.line + "\n");
    }
}

#if PCQUIZ_WITH_CUPS  // a build without print queues refuses the option (bare/no_cups_test.cpp)
// One failure has two readers: the program gets the short error text as an exception, and the
// player gets a line that starts with LPT1 and names the way out, --lpt1 FILE.
TEST(Launcher, APrinterFailureIsOneLineOnStandardErrorWhileTheProgramGoesOn) {
    support::TempFolder folder;
    const std::string script = (folder.path() / "empty.script").string();
    std::ofstream(script) << "";
    std::string machineText;
    const Launched l =
        launch(everything,
               {"--headless", script, "--out", (folder.path() / "out").string(), "--lpt1", "cups:pcquiz-no-such-queue"},
               [&](pc::Console& c) {
                   // Both lines are inside the try because the failure may show at either of them.
                   // Catching it here and cancelling the job lets the program return normally, so
                   // the status is 0 despite the failed print.
                   try {
                       c.printer.sendLine("a copy");
                       c.printer.sendLine("more of it");
                   } catch (const pc::DeviceError& error) {
                       machineText = error.what();
                       c.printer.cancelJob();
                   }
               });
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(machineText, "Device timeout") << "the program gets the machine's own text";
    // The count guards against the failure being told again for the second line or for the
    // cancelled job.
    EXPECT_EQ(lines(l.err), 1) << l.err;
    EXPECT_EQ(l.err.rfind("plumw10: LPT1: ", 0), 0u) << l.err;
    EXPECT_NE(l.err.find("--lpt1 FILE"), std::string::npos) << l.err;
}
#endif

}  // namespace

namespace {

// The value is checked while the line is read, so a wrong name ends the command before any window
// is asked for, and the test runs on a machine without a display.
TEST(Launcher, TheRendererIsSoftwareOrOpenGl) {
    const Launched bad = launch(graphicsOnly, {"--renderer", "vulkan"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(bad.started);
    EXPECT_EQ(bad.err, "snarlgt: --renderer wants software or opengl, not 'vulkan' (try --help)\n");
    EXPECT_EQ(launch(graphicsOnly, {"--renderer"}).status, 2);
    // Both are taken, and a version run asks for no window.
    for (const char* name : {"software", "opengl"})
        EXPECT_EQ(launch(graphicsOnly, {"--renderer", name, "--version"}).status, 0) << name;
}

}  // namespace
