#pragma once
// Runs a program headless and reads back what it left: in this process through the launcher
// (the script player with the run recorder), or as the built binary, each into a folder of
// its own; or in this process on the script player alone, which writes nothing and keeps
// the console for the test to look at.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless/script_player.hpp"
#include "platform/console.hpp"
#include "platform/launcher.hpp"
#include "screen_dumps.hpp"
#include "temp_folder.hpp"

namespace support {

// A program's entry point, as its `main` hands it to the launcher.
using Program = std::function<void(pc::Console&)>;

// What one headless run left in its folder: the script, the output folder ("out") and, for a
// binary, its standard error.
struct ProgramRun {
    TempFolder folder;
    int status = -1;       // the exit status
    std::string exitText;  // exit.txt without its line end: "program 0" or "script"
    std::string errors;    // what a binary wrote to standard error

    std::filesystem::path out() const { return folder.path() / "out"; }
    bool has(const std::string& file) const { return std::filesystem::exists(out() / file); }
    // Every byte of an output file; empty when there is none.
    std::string file(const std::string& name) const { return readFile(out() / name); }
    bool hasSnap(const std::string& name) const { return has(name + ".txt"); }
    // A text screen snapshot; fails the test when it was not written.
    TextDump snap(const std::string& name) const;
    // Row `row` (from 1) of a text screen snapshot as UTF-8.
    std::string row(const std::string& name, int row) const;
    // A graphics screen snapshot; fails the test when it is not whole.
    IndexDump indexSnap(const std::string& name) const;
};

// `binary --headless SCRIPT --out DIR extraArgs...` with `script` as the script, under
// `shellPrefix` shell words ("ulimit -s 64 && "), standard input and output closed; `tag`
// names the folder beside the test's name. A sanitizer's report on standard error fails
// the test.
ProgramRun runBinary(const std::string& binary, const std::string& script,
                     const std::vector<std::string>& extraArgs = {}, const std::string& tag = "",
                     const std::string& shellPrefix = "");

// `binary args...` as a player starts it, from a folder of its own (the run's folder, where
// "out" is then a relative name), standard input and output closed: no terminal.
ProgramRun runCommandLine(const std::string& binary, const std::vector<std::string>& args);

// The same as runBinary with the script in `scriptFile`.
ProgramRun runBinaryOnFile(const std::string& binary, const std::filesystem::path& scriptFile,
                           const std::vector<std::string>& extraArgs = {});

// `program` run as a `main` runs it, through the launcher in this process: `pc::runProgram`
// with `--headless SCRIPT --out DIR extraArgs...`, into `run`'s folder (which the test may
// have filled beforehand).
void runLaunched(ProgramRun& run, const std::string& script, const Program& program,
                 const std::vector<std::string>& extraArgs = {});

// The launcher on a whole command line (the command name first): its exit status.
int runLauncher(std::vector<std::string> args, const Program& program,
                const pc::ProgramInfo& info = {"tester", "Tester", "0", true});

// `program` on a console of this process under the script player with `script`, drive C in
// a folder of the test's: the devices stay for the test to look at.
struct ScriptedRun {
    ScriptedRun(const std::string& script, const Program& program, bool mouseInstalled = true);

    TempFolder folder;
    std::unique_ptr<pc::ScriptPlayer> host;
    std::unique_ptr<pc::Console> console;
    // How the program ended; hostClosed, which no scripted run makes, when it came back.
    pc::ProgramEnd::Reason ended = pc::ProgramEnd::Reason::hostClosed;
    std::string fatal;  // the failure and its place, when the run took the fatal path
};

}  // namespace support
