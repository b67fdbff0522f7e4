#pragma once
// One of the built programs run as a player starts it, in a folder of its own, with what it
// said on standard error and its exit status.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/temp_folder.hpp"

struct ProgramRun {
    TempFolder folder;
    int status = -1;
    std::string err;
    std::filesystem::path out() const { return folder.path / "out"; }
};

// Runs `binary` in run's folder with `args`, standard input from nothing (no terminal);
// an argument SCRIPT names the file holding `script`. The arguments are plain words: no quoting.
inline void runProgramBinary(ProgramRun& run, const std::string& binary, const std::vector<std::string>& args,
                             const std::string& script = "") {
    const std::filesystem::path scriptPath = run.folder.path / "test.script";
    std::ofstream(scriptPath) << script;
    std::string command = "cd " + run.folder.path.string() + " && " + binary;
    for (const std::string& arg : args) command += " " + (arg == "SCRIPT" ? scriptPath.string() : arg);
    const std::filesystem::path errPath = run.folder.path / "err.txt";
    command += " </dev/null >/dev/null 2>" + errPath.string();
    const int waited = std::system(command.c_str());
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    run.err = slurp(errPath);
}
