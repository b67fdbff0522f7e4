#pragma once
// A program lambda run through the launcher under the headless host, with the files it writes
// read back.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/launcher.hpp"
#include "temp_folder.hpp"

struct HeadlessRun {
    TempFolder folder;
    int status = -1;
    std::filesystem::path out() const { return folder.path / "out"; }
    std::string file(const std::string& name) const { return slurp(out() / name); }
    std::string row(const std::string& snap, int row) const {
        std::istringstream in(file(snap + ".txt"));
        std::string line;
        for (int r = 1; r <= row; ++r) std::getline(in, line);
        return line;
    }
};

// Runs `program` with the host options `args` (the command name first), as the launcher does.
inline int runWithOptions(std::vector<std::string> args, const std::function<void(pc::Console&)>& program) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return pc::runProgram(static_cast<int>(argv.size()), argv.data(), {"tester", "Tester", "0", true}, program);
}

// Runs `program` under the headless host with `script`, output in run.out(), and `extra` options.
inline void runScript(HeadlessRun& run, const std::string& script, const std::function<void(pc::Console&)>& program,
                      std::vector<std::string> extra = {}) {
    const std::filesystem::path scriptPath = run.folder.path / "test.script";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {"tester", "--headless", scriptPath.string(), "--out", run.out().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    run.status = runWithOptions(args, program);
}
