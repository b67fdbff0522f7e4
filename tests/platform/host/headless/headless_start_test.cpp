// What stops a headless run before it starts, as a user meets it: one line on standard error
// and status 2, never an abort, and nothing of the user's own bytes sent raw to the terminal;
// and the command line's own ends: --help and --version whose output is lost, "--".
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/shown_argument.hpp"
#include "headless_runs.hpp"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no test expects, so a shell that could not be started fails the
// caller's check instead of passing as a result.
struct Outcome {
    int status = -1;
    std::string errors;  // standard error
};

// Runs a shell command line with the real plumw10 as $P and standard error captured.
Outcome shell(const std::string& commandLine) {
    // The order of the two redirections matters: standard error is first pointed at the pipe, and
    // then standard output alone goes to /dev/null. The other way round both would be discarded
    // and errors would stay empty. They bind to the last command of the line, so in "echo | $P
    // ..." they apply to plumw10.
    const std::string full = "P='" PLUMW10_BINARY "'; " + commandLine + " 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    // The byte count from fread goes to append, so a NUL in a message is kept and can make a
    // comparison fail.
    for (std::size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        outcome.errors.append(buffer.data(), got);
    const int status = pclose(pipe);
    // A death by signal becomes 128 plus its number, as a shell reports it. An abort (signal 6)
    // thus gives 134 and cannot be mistaken for the refusal's status 2.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// The first newline must also be the last byte: "a\n" passes, "a\nb\n" and "a" do not. The empty
// check is needed because find then returns npos, which equals size() - 1 when the size is 0.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(HeadlessStart, LinesOfOnlyFormFeedsOrVerticalTabsAreBlank) {
    // The last script has the form feed between the word and its number, so it must separate words
    // as well as fill blank lines.
    for (const char* script : {"\f\n", "\v\n", " \f\v\t\r\nidle 1\n", "\fidle 1\n", "idle\f1\n"}) {
        support::ProgramRun run;
        bool started = false;
        support::runLaunched(run, script, [&](pc::Console&) { started = true; });
        EXPECT_EQ(run.status, 0) << script;
        EXPECT_TRUE(started) << script;
    }
}

TEST(HeadlessStart, NoOneLineCanStallARun) {
    // The counts 0 and 65536 lie just outside what is accepted, since 65535 runs below. The flag
    // started shows that the refusal comes before the program's first statement.
    for (const char* script : {"clicks 0 1 1\n", "clicks 65536 1 1\n", "clicks 2147483647 0 0\n", "clicks -1 1 1\n",
                               "idle 1000001\n", "idle 2147483647\n"}) {
        support::ProgramRun run;
        bool started = false;
        support::runLaunched(run, script, [&](pc::Console&) { started = true; });
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_FALSE(started) << script;
    }
    support::ProgramRun run;
    int presses = 0;
    // Both lines are within the limit for one line, but together they ask for 131070 presses. The
    // count has to stop at its maximum rather than wrap round.
    support::runLaunched(run, "clicks 65535 8 8\nclicks 65535 8 8\n", [&](pc::Console& console) {
        console.mouse.reset();
        presses = console.mouse.pressInfo(pc::MouseButton::left).count;
    });
    EXPECT_EQ(presses, pc::maxMouseCount) << "two full lines before one query saturate the counter";
}

TEST(HeadlessStart, ScriptsAndFoldersThatCannotBeUsedGiveOneLineAndStatus2) {
    support::TempFolder temp;
    const std::string t = temp.path().string();
    fs::create_directories(temp.path() / "locked");
    fs::create_directories(temp.path() / "folder");
    // The links name each other, so resolving loop_a/x goes round until the system gives up with
    // its "symbolic links" error.
    fs::create_symlink("loop_b", temp.path() / "loop_a");
    fs::create_symlink("loop_a", temp.path() / "loop_b");
    fs::permissions(temp.path() / "locked", fs::perms::none);
    std::ofstream(temp.path() / "secret.script") << "idle 1\n";
    // The permissions go only after the line is written. The script itself is valid, so being
    // unreadable is the one reason left to refuse it.
    fs::permissions(temp.path() / "secret.script", fs::perms::none);
    // Root ignores permissions: the permission cases run as nobody then.
    const std::string asUser = getuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    // 300 bytes is more than the 255 that common Linux file systems allow for one name.
    const std::string longName(300, 'n');
    struct Case {
        const char* what;
        std::string commandLine;
        const char* says;
    };
    // The "echo |" supplies a blank line, a valid script, so that the output folder is what fails.
    // "<&-" closes standard input, while "0>" opens it for writing only, so it exists but reading
    // it fails. /dev/zero has no end, so that case finishes only because reading stops at a size
    // limit.
    std::vector<Case> cases = {
        {"script is a folder", "$P --headless " + t + "/folder --out " + t + "/o1", "is a folder"},
        {"script missing", "$P --headless " + t + "/none --out " + t + "/o1", "No such file"},
        {"standard input closed", "$P --headless - --out " + t + "/o1 <&-", "standard input is closed"},
        {"standard input not readable", "$P --headless - --out " + t + "/o1 0>" + t + "/w", "Bad file descriptor"},
        {"out in a loop of links", "echo | $P --headless - --out " + t + "/loop_a/x", "symbolic links"},
        {"endless script", "$P --headless /dev/zero --out " + t + "/o1", "longer than 256 MiB"},
        {"out name too long", "echo | $P --headless - --out " + t + "/" + longName, "too long"},
    };
    // A build folder that nobody cannot reach leaves the permission cases out.
    const bool permissionCases = shell(asUser + "$P --version").status == 0;
    if (permissionCases) {
        cases.push_back({"script unreadable", asUser + "$P --headless " + t + "/secret.script --out " + t + "/o1",
                         "Permission denied"});
        // The change of user stands after the pipe sign, so that it covers plumw10 and not echo.
        cases.push_back({"out under an unsearchable folder",
                         "echo | " + asUser + "$P --headless - --out " + t + "/locked/x", "Permission denied"});
    }
    for (const Case& c : cases) {
        const Outcome outcome = shell(c.commandLine);
        EXPECT_EQ(outcome.status, 2) << c.what << ": " << outcome.errors;
        EXPECT_TRUE(oneLine(outcome.errors)) << c.what << ": " << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << c.what << ": " << outcome.errors;
    }
    // Without its permissions the folder cannot be listed by an ordinary owner, which a recursive
    // removal needs.
    fs::permissions(temp.path() / "locked", fs::perms::owner_all);

    // This is the counterpart of the closed input above: an input that is open but has no bytes is
    // a script with no lines, and the run ends normally.
    const Outcome empty = shell("$P --headless - --out " + t + "/o2 </dev/null");
    EXPECT_EQ(empty.status, 0) << "an empty input is an empty script: " << empty.errors;
    EXPECT_EQ(support::readFile(temp.path() / "o2" / "exit.txt"), "script\n");
    // The skip comes last so that the other cases have already been checked; a failure among them
    // still counts as a failure.
    if (!permissionCases) GTEST_SKIP() << "plumw10 cannot be run as nobody from this build folder: no permission cases";
}

TEST(HeadlessStart, ArgumentsShownInMessagesHaveTheirControlBytesEscaped) {
    // Valid UTF-8 stays unless it encodes a control character, as c2 9b does. A cut sequence and
    // the overlong c0 af are escaped byte by byte. The backslash is doubled so that typed text
    // cannot look like an escape. The literal before "2J" is split because a hex escape would
    // otherwise take the 2 as another digit.
    const struct {
        std::string given, shown;
    } cases[] = {
        {"--\x1b[2J", "--\\x1b[2J"},
        {"tab\there\x7f", "tab\\x09here\\x7f"},
        {"caf\xc3\xa9 \xe2\x95\x94", "caf\xc3\xa9 \xe2\x95\x94"},  // characters of the user's language stay
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},  // the one-character CSI does not
        {"cut \xe2\x95", "cut \\xe2\\x95"},
        {"over\xc0\xaflong", "over\\xc0\\xaflong"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::shownArgument(c.given), c.shown) << c.shown;

    // The two dashes are passed to printf as an argument, not as the start of its format, which it
    // could take for an option. The double quotes keep the result one argument.
    const Outcome option = shell("$P \"$(printf '%s\\033[2J' --)\"");
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.errors, "plumw10: unknown option '--\\x1b[2J' (try --help)\n");
    // An option's value is echoed the same way as the option's name.
    const Outcome value = shell("$P --scaling \"$(printf 'x\\033[2J')\"");
    EXPECT_EQ(value.status, 2);
    EXPECT_EQ(value.errors.find('\x1b'), std::string::npos) << value.errors;
    // Here the control bytes come from a script line instead of the command line, and the message
    // about that line must escape them too.
    const Outcome line = shell("printf 'snap \\033]0;x\\007\\n' | $P --headless - --out /tmp/unused");
    EXPECT_EQ(line.status, 2);
    EXPECT_EQ(line.errors.find('\x1b'), std::string::npos) << line.errors;
}

TEST(HeadlessStart, HelpAndVersionWhoseOutputIsLostFailWithTheReason) {
    // The braces keep each case's own redirection of standard output inside the one that shell()
    // appends, so the inner one wins while standard error still reaches the pipe. /dev/full
    // accepts the open and fails the write.
    const struct {
        const char* commandLine;
        const char* errors;
    } cases[] = {
        {"{ $P --help >/dev/full; }", "plumw10: write error: No space left on device\n"},
        {"{ $P --version >/dev/full; }", "plumw10: write error: No space left on device\n"},
        {"{ $P --help >&-; }", "plumw10: write error: Bad file descriptor\n"},
        {"{ $P --version >&-; }", "plumw10: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = shell(c.commandLine);
        EXPECT_EQ(outcome.status, 1) << c.commandLine;
        EXPECT_EQ(outcome.errors, c.errors) << c.commandLine;
    }
    // The same form with an output that accepts the bytes shows that the braces and redirections
    // do not cause the failures above.
    const Outcome kept = shell("{ $P --version >/dev/null; }");
    EXPECT_EQ(kept.status, 0) << kept.errors;
    EXPECT_EQ(kept.errors, "");
}

TEST(HeadlessStart, TwoDashesEndTheOptionsAndTheProgramsTakeNoOtherArguments) {
    // After "--" even --version is a plain argument and is refused, while a "--" with nothing
    // behind it changes nothing. In the second case --version wins over the headless run.
    const struct {
        const char* commandLine;
        int status;
        const char* errors;
    } cases[] = {
        {"$P --version --", 0, ""},
        {"echo | $P --headless - --out /tmp/unused --version --", 0, ""},
        {"$P -- --version", 2, "plumw10: unexpected argument '--version' (try --help)\n"},
        {"$P --version -- extra", 2, "plumw10: unexpected argument 'extra' (try --help)\n"},
        {"$P extra", 2, "plumw10: unexpected argument 'extra' (try --help)\n"},
        {"$P \"$(printf 'x\\033[2J')\"", 2, "plumw10: unexpected argument 'x\\x1b[2J' (try --help)\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = shell(c.commandLine);
        EXPECT_EQ(outcome.status, c.status) << c.commandLine;
        EXPECT_EQ(outcome.errors, c.errors) << c.commandLine;
    }
}

}  // namespace
