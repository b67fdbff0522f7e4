// The names a headless run writes: its own files in the output folder, which it never writes
// through a link, a FIFO or a folder someone put there, and the outputs of the command line,
// none of which may be the script or another output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fault_setup.hpp"
#include "headless/headless_host.hpp"
#include "headless_runs.hpp"
#include "platform/console.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

const std::string outside = "bytes that are not the run's\n";
const std::string scriptText = "idle 1\nsnap page\n";

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A program that shows a line, prints one and waits on the mouse until the script is used up.
void showAndPrint(pc::Console& c) {
    c.text.write("a page");
    c.printer.sendLine("a printout");
    c.printer.endJob();
    for (;;) c.mouse.status();
}

TEST(HeadlessOutputs, WhatIsNotAPlainFileAtOneOfTheRunsOwnNamesStopsTheRunAndIsLeftAsItIs) {
    // Every name the run writes with a snap "page": its own files, the snap's, and drive C's folder.
    const std::vector<std::string> files = {"exit.txt",  "sound.log", "lpt1.bin",  "final.txt", "final.attr",
                                            "final.png", "final.idx", "final.pal", "page.txt",  "page.attr",
                                            "page.png",  "page.idx",  "page.pal"};
    enum class Kind { linkToFile, danglingLink, fifo, folder, file, linkToFolder, secondName };
    struct Case {
        std::string name;
        Kind kind;
        bool refused = true;
    };
    std::vector<Case> cases;
    for (const std::string& name : files)
        for (const Kind kind : {Kind::linkToFile, Kind::danglingLink, Kind::fifo, Kind::folder})
            cases.push_back({name, kind});
    for (const Kind kind : {Kind::linkToFolder, Kind::fifo, Kind::file}) cases.push_back({"drive_c", kind});
    // What the run makes there itself: replaced (a second name of a file loses its place, not
    // its bytes), or used as drive C.
    cases.push_back({"exit.txt", Kind::secondName, false});
    cases.push_back({"page.txt", Kind::file, false});
    cases.push_back({"drive_c", Kind::folder, false});

    for (const Case& c : cases) {
        const std::string label = c.name + " kind " + std::to_string(static_cast<int>(c.kind));
        support::ProgramRun run;
        const fs::path out = run.out(), place = out / c.name;
        const fs::path target = run.folder.path() / "outside.txt", targetFolder = run.folder.path() / "elsewhere";
        fs::create_directories(out);
        fs::create_directories(targetFolder);
        writeText(target, outside);
        switch (c.kind) {
            case Kind::linkToFile: fs::create_symlink(target, place); break;
            case Kind::danglingLink: fs::create_symlink(run.folder.path() / "not-yet", place); break;
            case Kind::fifo: ASSERT_EQ(::mkfifo(place.c_str(), 0666), 0); break;
            case Kind::folder: fs::create_directories(place / "kept"); break;
            case Kind::file: writeText(place, outside); break;
            case Kind::linkToFolder: fs::create_symlink(targetFolder, place); break;
            case Kind::secondName: fs::create_hard_link(target, place); break;
        }
        const fs::file_status before = fs::symlink_status(place);
        bool started = false;
        // Through the launcher itself: a FIFO at exit.txt would hold up reading it back.
        const fs::path script = run.folder.path() / "test.script";
        writeText(script, scriptText);
        testing::internal::CaptureStderr();
        const int status = support::runLauncher({"tester", "--headless", script.string(), "--out", out.string()},
                                                [&](pc::Console& console) {
                                                    started = true;
                                                    showAndPrint(console);
                                                });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(support::readFile(target), outside) << label;
        EXPECT_FALSE(fs::exists(run.folder.path() / "not-yet")) << label;
        EXPECT_TRUE(fs::is_empty(targetFolder)) << label;
        EXPECT_EQ(fs::symlink_status(place).type(), before.type()) << label << ": left in place";
        if (c.refused) {
            EXPECT_EQ(status, 2) << label;
            EXPECT_FALSE(started) << label;
            EXPECT_NE(errors.find(c.name + " is a"), std::string::npos) << label << ": " << errors;
            EXPECT_EQ(faults::namesIn(out), std::vector<std::string>{c.name}) << label << ": nothing else written";
        } else {
            EXPECT_EQ(status, 0) << label;
            EXPECT_EQ(run.file("exit.txt"), "script\n") << label;
            EXPECT_EQ(run.file("page.txt").substr(0, 6), "a page") << label;
            EXPECT_EQ(run.file("lpt1.bin"), "a printout\r\n") << label;
        }
    }
}

TEST(HeadlessOutputs, ALinkPutInTheFolderWhileTheRunGoesOnIsNotFollowed) {
    support::ProgramRun run;
    const fs::path out = run.out(), target = run.folder.path() / "outside.txt";
    fs::create_directories(out);
    writeText(target, outside);
    pc::HeadlessHost host(pc::script::parse("idle 1\n"), out, 0, true);
    pc::Console console(host, pc::ConsoleSettings{run.folder.path() / "drive_c", true});
    host.attach(console);
    // After the run's start, where the launcher looked: each is made through the folder as it
    // was opened then, and refused rather than followed.
    for (const char* name : {"exit.txt", "final.txt", "final.attr", "final.png"})
        fs::create_symlink(target, out / name);
    console.text.write("the last page");
    host.finish(console, pc::ProgramEnd{});
    EXPECT_EQ(support::readFile(target), outside);
    for (const char* name : {"exit.txt", "final.txt", "final.attr", "final.png"})
        EXPECT_TRUE(fs::is_symlink(out / name)) << name;
    ASSERT_TRUE(host.writeFailure());
    EXPECT_NE(host.writeFailure()->find("final.txt"), std::string::npos) << *host.writeFailure();
}

// `plumw10 ARGS REDIRECTIONS` from `folder` in bash: the program's exit status (the first
// of a pipeline's) and standard error.
struct Shell {
    int status = -1;
    std::string errors;
};
Shell plumw10In(const fs::path& folder, const std::string& args, const std::string& redirections) {
    const fs::path errors = folder / "stderr.txt", shellScript = folder / "run.sh";
    // Standard input and output are /dev/null where the redirections leave them.
    const std::string defaults = std::string(redirections.find('<') == std::string::npos ? " </dev/null" : "") +
                                 (redirections.find_first_of(">|") == std::string::npos ? " >/dev/null" : "");
    writeText(shellScript, "cd '" + folder.string() + "' || exit 99\n{ '" + PLUMW10_BINARY + "' " + args + defaults +
                               " " + redirections + "; status=${PIPESTATUS[0]}; } 2>'" + errors.string() +
                               "'\nexit $status\n");
    const int raw = std::system(("bash '" + shellScript.string() + "'").c_str());
    Shell shell{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, support::readFile(errors)};
    fs::remove(errors);
    fs::remove(shellScript);
    return shell;
}

TEST(HeadlessOutputs, AnOutputThatIsTheScriptOrAnotherOutputIsRefusedBeforeAnythingIsWritten) {
    // From a folder holding the script my.script, a link to it and a file "taken"; "out" is
    // the output folder, there only when `outExists`, with scripts at exit.txt and page.png.
    const struct {
        std::string args, redirections;
        bool outExists = false;
        bool refused = true;
    } cases[] = {
        {"--headless my.script --out out --wav my.script", ""},
        {"--headless my.script --out out --lpt1 my.script", ""},
        {"--headless my.script --out out --wav sub/../my.script", ""},
        {"--headless my.script --out out --wav script-link", ""},
        {"--headless - --out out --wav my.script", "<my.script"},
        {"--headless - --out out --lpt1 /dev/stdin", "<my.script"},
        {"--headless my.script --out out --wav /dev/stdout", ">>my.script"},
        {"--headless out/exit.txt --out out", "", true},
        {"--headless out/page.png --out out", "", true},
        {"--headless my.script --out out --wav new.wav --lpt1 new.wav", ""},
        {"--headless my.script --out out --wav new.wav --lpt1 ./sub/../new.wav", ""},
        {"--headless my.script --out out --wav taken --lpt1 taken", ""},
        {"--headless my.script --out out --wav /dev/stdout --lpt1 /dev/stdout", ">>taken"},
        {"--headless my.script --out out --wav /dev/stdout --lpt1 /dev/stdout", "| cat >/dev/null"},
        {"--headless my.script --out out --wav out/sound.log", ""},
        {"--headless my.script --out out --wav out/sound.log", "", true},
        {"--headless my.script --out out --lpt1 out/exit.txt", ""},
        {"--headless my.script --out out --lpt1 out/exit.txt", "", true},
        {"--headless my.script --out out --wav out/final.png", ""},
        {"--headless my.script --out out --lpt1 out/page.attr", "", true},
        {"--headless my.script --out out --wav out/drive_c", ""},
        {"--headless my.script --out ./out/ --wav out/lpt1.bin", ""},
        // A terminal or /dev/null keeps nothing: it may take several outputs, and the script.
        {"--headless my.script --out out --wav /dev/null --lpt1 /dev/null", "", false, false},
        {"--headless - --out out --wav /dev/stdout --lpt1 /dev/stdout", "</dev/null", false, false},
        // Other files than the script.
        {"--headless - --out out --wav /dev/stdout --lpt1 /dev/null", "<my.script >sound.wav", false, false},
        {"--headless - --out out --wav /dev/stdout", "<my.script | cat >sound.wav", false, false},
        {"--headless my.script --out out --wav out/sound.wav --lpt1 out/printout", "", true, false},
    };
    for (const auto& c : cases) {
        const support::TempFolder folder;
        const fs::path& here = folder.path();
        fs::create_directories(here / "sub");
        writeText(here / "my.script", scriptText);
        fs::create_symlink("my.script", here / "script-link");
        writeText(here / "taken", outside);
        if (c.outExists) {
            fs::create_directories(here / "out");
            for (const char* name : {"sound.log", "page.attr"}) writeText(here / "out" / name, outside);
            for (const char* name : {"exit.txt", "page.png"}) writeText(here / "out" / name, scriptText);
        }
        const std::vector<std::string> namesBefore = faults::namesIn(here);
        const std::vector<std::string> outBefore = faults::namesIn(here / "out");
        const Shell shell = plumw10In(here, c.args, c.redirections);
        const std::string label = c.args + " " + c.redirections;
        EXPECT_EQ(support::readFile(here / "my.script"), scriptText) << label;
        EXPECT_EQ(support::readFile(here / "taken"), outside) << label;
        if (!c.refused) {
            EXPECT_EQ(shell.status, 0) << label << ": " << shell.errors;
            EXPECT_EQ(support::readFile(here / "out" / "exit.txt"), "script\n") << label;
            continue;
        }
        EXPECT_EQ(shell.status, 2) << label;
        EXPECT_EQ(std::count(shell.errors.begin(), shell.errors.end(), '\n'), 1) << label << ": " << shell.errors;
        EXPECT_EQ(faults::namesIn(here), namesBefore) << label << ": nothing made";
        EXPECT_EQ(faults::namesIn(here / "out"), outBefore) << label << ": nothing made in the output folder";
        if (c.outExists) {
            EXPECT_EQ(support::readFile(here / "out" / "exit.txt"), scriptText) << label;
        }
    }
}

}  // namespace
