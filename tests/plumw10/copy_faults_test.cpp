// "copy" and the run's own files against real faults: links, a second name, a FIFO planted in
// drive C, a full disk, folders the user may not write, a print server that never answers,
// end signals in the middle of a listing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

#include "copy_printouts.hpp"
#include "fault_setup.hpp"
#include "play_run.hpp"
#include "temp_folder.hpp"

extern char** environ;

namespace {

using namespace playtest;
namespace fs = std::filesystem;

const std::string lastGoodListing = "the last good listing\r\n";
const std::string cannotMake = "Cant make or find directory c:\\temp? ";

// The quiz to its end, "copy" answered "f", the screen kept, Enter at the failure's prompt.
std::string listingThatMayFail() { return throughTheWholeQuiz() + listingTo("f") + "snap listed\nkey Enter\nidle 3\n"; }

// Runs of plumw10 for the cases of one test, each through a wrapper script of its own
// (faults::wrapperScript) and into a folder tagged with its turn.
class WrappedRuns {
public:
    // Whether the case `what` is left out, and then says why on the output: it asks for a run
    // as nobody where there can be none, or `whyNot` is a reason. Not GoogleTest's own skip
    // mark: ctest would then call the whole test skipped and hide how the other cases went.
    bool leftOut(const std::string& what, bool asNobody, const std::string& whyNot = "") const {
        const std::string why = asNobody && !whyNoNobody_.empty() ? whyNoNobody_ : whyNot;
        if (why.empty()) return false;
        std::cout << "case left out: " << what << ": " << why << "\n";
        return true;
    }

    ProgramRun run(const std::string& shellPrefix, bool asNobody, const std::string& script,
                   const std::vector<std::string>& args) {
        const std::string tag = std::to_string(tag_++);
        const fs::path wrapper =
            faults::wrapperScript(wrappers_.path() / (tag + ".sh"), PLUMW10_BINARY, shellPrefix, asNobody);
        return support::runBinary(wrapper.string(), script, args, tag);
    }

private:
    const std::string whyNoNobody_ = faults::whyNoUnprivilegedRun(PLUMW10_BINARY);
    const support::TempFolder wrappers_{"wrappers"};
    int tag_ = 0;
};

int countLines(const std::string& text, const std::string& containing) {
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(containing, at)) != std::string::npos) ++count, ++at;
    return count;
}

struct PlantedEntry {
    const char* what;
    std::function<void(const fs::path& temp, const fs::path& outside)> plant;
};

TEST(CopyFaults, AnEntryPlantedInDriveCIsNeverWrittenThroughAndTheListingFails) {
    const std::vector<PlantedEntry> cases = {
        {"dangling link",
         [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "new.txt", t / "plumw.txt"); }},
        {"upper-case link",
         [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "new.txt", t / "PLUMW.TXT"); }},
        {"relative link",
         [](const fs::path& t, const fs::path&) { fs::create_symlink("../../outside/new.txt", t / "plumw.txt"); }},
        {"hard link",
         [](const fs::path& t, const fs::path& o) { fs::create_hard_link(o / "kept.txt", t / "plumw.txt"); }},
        {"FIFO", [](const fs::path& t, const fs::path&) { ::mkfifo((t / "plumw.txt").c_str(), 0600); }},
    };
    int tag = 0;
    for (const PlantedEntry& planted : cases) {
        support::TempFolder top;
        const fs::path drive = top.path() / "c", outside = top.path() / "outside";
        fs::create_directories(drive / "temp");
        fs::create_directories(outside);
        std::ofstream(outside / "kept.txt") << lastGoodListing;
        planted.plant(drive / "temp", outside);
        const ProgramRun run = play(listingThatMayFail(), std::to_string(tag++), {"--drive-c", drive.string()});
        EXPECT_EQ(run.exitText, "script") << planted.what;
        EXPECT_EQ(run.status, 0) << planted.what << ": the program took its own failure path";
        EXPECT_EQ(run.snap("listed").text(23, 1, 37), cannotMake) << planted.what;
        EXPECT_EQ(faults::namesIn(outside), std::vector<std::string>{"kept.txt"}) << planted.what;
        EXPECT_EQ(support::readFile(outside / "kept.txt"), lastGoodListing) << planted.what;
        EXPECT_EQ(countLines(run.errors, "cannot write drive C file"), 1) << planted.what << ":\n" << run.errors;
    }
}

// What stands in the way of the listing's folder is told on standard error, in one line, while
// the page says what the program always said.
TEST(CopyFaults, AFolderOfDriveCThatCannotBeUsedIsToldWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& drive, const fs::path& outside)> plant;
        bool driveIsProcSelf;
        std::string line;  // after "plumw10: " and the folder's path
    };
    const std::vector<Case> cases = {
        {"temp a link to a folder outside",
         [](const fs::path& d, const fs::path& o) { fs::create_directory_symlink(o, d / "temp"); }, false,
         "cannot use drive C folder DRIVE/temp: it is a link, which drive C never follows"},
        {"temp a file", [](const fs::path& d, const fs::path&) { std::ofstream(d / "temp") << "x"; }, false,
         "cannot use drive C folder DRIVE/temp: it is not a folder"},
        {"temp a FIFO", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "temp").c_str(), 0600); }, false,
         "cannot use drive C folder DRIVE/temp: it is not a folder"},
        {"drive C /proc/self", [](const fs::path&, const fs::path&) {}, true,
         "cannot make drive C folder DRIVE/temp: No such file or directory"},
    };
    int tag = 0;
    for (const Case& c : cases) {
        support::TempFolder top;
        const fs::path outside = top.path() / "outside";
        const fs::path drive = c.driveIsProcSelf ? fs::path("/proc/self") : top.path() / "c";
        fs::create_directories(outside);
        if (!c.driveIsProcSelf) fs::create_directories(drive);
        c.plant(drive, outside);
        const ProgramRun run = play(listingThatMayFail(), std::to_string(tag++), {"--drive-c", drive.string()});
        EXPECT_EQ(run.status, 0) << c.what << ": the program took its own failure path";
        EXPECT_EQ(run.snap("listed").text(23, 1, 37), cannotMake) << c.what;
        EXPECT_TRUE(faults::namesIn(outside).empty()) << c.what;
        std::string line = c.line;
        line.replace(line.find("DRIVE"), 5, drive.string());
        EXPECT_EQ(run.errors, "plumw10: " + line + "\n") << c.what;
    }
}

// Ways a listing cannot be written: no room (a small disk of its own where one can be
// mounted, a limit on the size of a file the program may write), and a folder the user may
// not write or not even search.
TEST(CopyFaults, AListingThatCannotBeWrittenKeepsTheLastGoodOneAndLeavesNoTemporary) {
    struct Way {
        const char* what;
        std::string shellPrefix;
        bool smallDisk;
        bool asNobody;
        fs::perms tempFolder;
    };
    const fs::perms open = fs::perms::all;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const fs::perms unsearchable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    // The wrapper's $4 is the --out folder, made for the user the program runs as.
    const std::string outForNobody = "mkdir -p \"$4\" && chmod 0777 \"$4\"";
    const Way ways[] = {
        {"a full tmpfs", "", true, false, open},
        {"ulimit -f", "ulimit -f 32", false, false, open},
        {"a read-only folder", outForNobody, false, true, readOnly},
        {"an unsearchable folder", outForNobody, false, true, unsearchable},
    };
    WrappedRuns runs;
    for (const Way& way : ways) {
        if (runs.leftOut(way.what, way.asNobody)) continue;
        support::TempFolder top;
        std::unique_ptr<faults::SmallDisk> disk;
        fs::path drive = top.path() / "c";
        if (way.smallDisk) {
            disk = std::make_unique<faults::SmallDisk>(64);
            if (runs.leftOut(way.what, false, disk->whyNot())) continue;
            drive = disk->path() / "c";
        }
        fs::create_directories(drive / "temp");
        std::ofstream(drive / "temp" / "plumw.txt") << lastGoodListing;
        if (disk) disk->fill();
        fs::permissions(drive, open);
        fs::permissions(drive / "temp", way.tempFolder);
        const ProgramRun run =
            runs.run(way.shellPrefix, way.asNobody, listingThatMayFail(), {"--drive-c", drive.string()});
        fs::permissions(drive / "temp", open);
        EXPECT_EQ(run.snap("listed").text(23, 1, 37), cannotMake) << way.what;
        EXPECT_EQ(support::readFile(drive / "temp" / "plumw.txt"), lastGoodListing) << way.what;
        EXPECT_EQ(faults::namesIn(drive / "temp"), std::vector<std::string>{"plumw.txt"}) << way.what;
        EXPECT_NE(run.errors.find("cannot write drive C file " + (drive / "temp" / "plumw.txt").string() + ": "),
                  std::string::npos)
            << way.what << ":\n"
            << run.errors;
    }
}

TEST(CopyFaults, OutputsThatCannotBeWrittenEndTheRunWithStatusOneAndOneLineSayingWhy) {
    struct Case {
        const char* what;
        std::string shellPrefix;
        bool asNobody;
        std::vector<std::string> args;
        std::string firstFailure;  // how the line goes on after "cannot write "
    };
    const std::vector<Case> cases = {
        // The wrapper's $4 is the --out folder: made before the run, and left read-only.
        {"a read-only --out folder", "mkdir -p \"$4\" && chmod 0555 \"$4\"", true, {}, "/sound.log: Permission denied"},
        {"a --out folder on a full disk", "ulimit -f 1", false, {}, "/first.txt: File too large"},
        {"--wav /dev/full", "", false, {"--wav", "/dev/full"}, "/dev/full: No space left on device"},
    };
    WrappedRuns runs;
    for (const Case& c : cases) {
        if (runs.leftOut(c.what, c.asNobody)) continue;
        const ProgramRun run = runs.run(c.shellPrefix, c.asNobody, intoQuiz() + "snap first\n", c.args);
        EXPECT_EQ(run.status, 1) << c.what << ":\n" << run.errors;
        EXPECT_EQ(countLines(run.errors, "\n"), 1) << c.what << ":\n" << run.errors;
        EXPECT_EQ(run.errors.rfind("plumw10: cannot write ", 0), 0u) << c.what << ":\n" << run.errors;
        EXPECT_NE(run.errors.find(c.firstFailure + "\n"), std::string::npos) << c.what << ":\n" << run.errors;
    }
}

// The printer notice of the page copy, as the player sees it.
TextDump printerNotice() { return plumtest::goldenPage("printer_notice"); }

std::string pageCopyScript() {
    return intoQuiz() + answerWith(rightLetter(1)) + clickOn(copyButton()) + "snap notice\nkey x\n";
}

#if PCQUIZ_WITH_CUPS  // a build without print queues refuses the option (bare/no_cups_test.cpp)
TEST(CopyFaults, APrintServerThatNeverAnswersGivesThePrinterNoticeAfterItsDeadline) {
    faults::SilentPrintServer server;
    const char* saved = std::getenv("CUPS_SERVER");
    const std::string savedValue = saved ? saved : "";
    setenv("CUPS_SERVER", server.socketPath().c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = play(pageCopyScript(), "0", {"--lpt1", "cups:"});
    const auto took = std::chrono::steady_clock::now() - start;
    if (saved) {
        setenv("CUPS_SERVER", savedValue.c_str(), 1);
    } else {
        unsetenv("CUPS_SERVER");
    }
    EXPECT_EQ(run.exitText, "script");
    expectScreen(run.snap("notice"), printerNotice(), "the notice");
    // Not a speed target: only a sign that the call ended by its own deadline.
    EXPECT_LT(took, std::chrono::seconds(60));
}
#endif

TEST(CopyFaults, AFifoWithoutAReaderOnLptOneGivesThePrinterNotice) {
    support::TempFolder top;
    const fs::path fifo = top.path() / "lpt1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ProgramRun run = play(pageCopyScript(), "0", {"--lpt1", fifo.string()});
    EXPECT_EQ(run.exitText, "script");
    expectScreen(run.snap("notice"), printerNotice(), "the notice");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Without a reader the system has no one to give the bytes to: its reason, once.
    EXPECT_EQ(run.errors, "plumw10: LPT1: cannot write to the file " + fifo.string() + ": No such device or address\n");
}

TEST(CopyFaults, EndSignalsDuringListingsNeverLeaveACutFileOrATemporary) {
    support::TempFolder top;
    const fs::path drive = top.path() / "c", out = top.path() / "out", script = top.path() / "listings.script";
    fs::create_directories(drive / "temp");
    std::string text = throughTheWholeQuiz();
    for (int i = 0; i < 400; ++i) text += listingTo("f");
    std::ofstream(script) << text;
    const std::string complete = plumtest::fileListingBytes();
    // Two signals at once, at moments spread over the run's listings.
    for (const int delay_ms : {150, 400, 700, 1000}) {
        fs::remove_all(drive / "temp");
        fs::create_directories(drive / "temp");
        std::ofstream(drive / "temp" / "plumw.txt") << lastGoodListing;
        std::vector<std::string> args = {PLUMW10_BINARY, "--headless", script.string(), "--out",
                                         out.string(),   "--drive-c",  drive.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        kill(pid, SIGTERM);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string listing = support::readFile(drive / "temp" / "plumw.txt");
        EXPECT_TRUE(listing == lastGoodListing || listing == complete)
            << "after " << delay_ms << " ms: a file of " << listing.size() << " bytes";
        EXPECT_EQ(faults::namesIn(drive / "temp"), std::vector<std::string>{"plumw.txt"})
            << "after " << delay_ms << " ms";
    }
}

}  // namespace
