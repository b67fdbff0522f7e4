/*
 * Runs a program under a script and gathers its exit status, exit text and screens. Runs of a
 * built binary meet in one helper that goes through the shell, while a launched run calls the
 * launcher in this process; both leave their output in "out" under the run's folder, where the
 * snapshot readers look, so a run must have ended before they are used. A scripted run goes round
 * the launcher and keeps its player and console alive instead.
 */
#include "headless_runs.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/errors.hpp"

namespace support {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    // Inside single quotes the shell takes everything literally except the quote itself, which has
    // to close the string, stand escaped and open it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

fs::path writeScript(const TempFolder& folder, const std::string& script) {
    fs::path path = folder.path() / "test.script";
    std::ofstream(path, std::ios::binary) << script;
    return path;
}

}  // namespace

TextDump ProgramRun::snap(const std::string& name) const {
    auto dump = TextDump::load(out() / name);
    if (!dump) {
        ADD_FAILURE() << "no snapshot '" << name << "' in " << out();
        return {};
    }
    return *dump;
}

std::string ProgramRun::row(const std::string& name, int row) const {
    std::istringstream in(file(name + ".txt"));
    std::string line;
    // Rows count from 1: each pass overwrites the line before it, and row 0 reads nothing and
    // gives an empty string.
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    return line;
}

IndexDump ProgramRun::indexSnap(const std::string& name) const { return IndexDump::load(out() / name); }

namespace {

// `binary args...` under `shellPrefix` (from the run's folder when `fromFolder`), standard
// input and output closed, standard error kept in the run.
void runInFolder(ProgramRun& run, const std::string& binary, const std::vector<std::string>& args,
                 const std::string& shellPrefix, bool fromFolder) {
    const fs::path errorsPath = run.folder.path() / "stderr.txt";
    std::string command = fromFolder ? "cd " + quoted(run.folder.path().string()) + " && " : std::string();
    // The prefix stays unquoted so that the shell reads it as commands, while the binary and its
    // arguments are quoted. The redirections added at the end apply to the binary alone.
    command += shellPrefix + quoted(binary);
    for (const std::string& arg : args) command.append(" ").append(quoted(arg));
    command += " </dev/null >/dev/null 2>" + quoted(errorsPath.string());
    const int raw = std::system(command.c_str());
    // The raw value is a wait status: an exit code of 3 arrives as 768 and is turned back into 3.
    // A shell ended by a signal, or one that could not be started, gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readFile(errorsPath);
    // A sanitizer build of the program reports its findings here; any one fails the test.
    if (run.errors.find("Sanitizer") != std::string::npos || run.errors.find("runtime error") != std::string::npos)
        ADD_FAILURE() << binary << " reported:\n" << run.errors;
    run.exitText = withoutLineEnd(readFile(run.out() / "exit.txt"));
}

}  // namespace

ProgramRun runBinary(const std::string& binary, const std::string& script, const std::vector<std::string>& extraArgs,
                     const std::string& tag, const std::string& shellPrefix) {
    ProgramRun run{TempFolder(tag), -1, "", ""};
    const fs::path scriptPath = writeScript(run.folder, script);
    std::vector<std::string> args = {"--headless", scriptPath.string(), "--out", run.out().string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    runInFolder(run, binary, args, shellPrefix, false);
    return run;
}

ProgramRun runCommandLine(const std::string& binary, const std::vector<std::string>& args) {
    ProgramRun run{TempFolder(), -1, "", ""};
    runInFolder(run, binary, args, "", true);
    return run;
}

ProgramRun runBinaryOnFile(const std::string& binary, const fs::path& scriptFile,
                           const std::vector<std::string>& extraArgs) {
    if (!fs::exists(scriptFile)) ADD_FAILURE() << "no script " << scriptFile;
    return runBinary(binary, readFile(scriptFile), extraArgs, scriptFile.stem().string());
}

int runLauncher(std::vector<std::string> args, const Program& program, const pc::ProgramInfo& info) {
    std::vector<char*> argv;
    argv.reserve(args.size());
    // The pointers lead into the strings of args, this function's own copy, so they stay valid and
    // writable until the launcher returns.
    for (auto& a : args) argv.push_back(a.data());
    return pc::runProgram(static_cast<int>(argv.size()), argv.data(), info, program);
}

void runLaunched(ProgramRun& run, const std::string& script, const Program& program,
                 const std::vector<std::string>& extraArgs) {
    const fs::path scriptPath = writeScript(run.folder, script);
    std::vector<std::string> args = {"tester", "--headless", scriptPath.string(), "--out", run.out().string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // Standard error is the test's own here, so the run's errors field is left as it was.
    run.status = runLauncher(args, program);
    run.exitText = withoutLineEnd(readFile(run.out() / "exit.txt"));
}

ScriptedRun::ScriptedRun(const std::string& script, const Program& program, bool mouseInstalled) {
    pc::script::ParseResult parsed = pc::script::parse(script);
    EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
    host = std::make_unique<pc::ScriptPlayer>(std::move(parsed));
    // The console refers to the player, so the player is made first; as the later member, the
    // console is also destroyed first. The player must be attached before the program runs.
    console = std::make_unique<pc::Console>(*host, pc::ConsoleSettings{folder.path() / "drive_c", mouseInstalled});
    host->attach(*console);
    try {
        program(*console);
    } catch (const pc::ProgramEnd& end) {
        ended = end.reason;
    } catch (const pc::FatalError& error) {
        // The end reason keeps its initial hostClosed here, as it does after a plain return; only
        // this text tells the two apart.
        fatal = std::string(error.what()) + " in " + error.place();
    }
}

}  // namespace support
