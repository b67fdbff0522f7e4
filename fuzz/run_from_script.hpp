#pragma once
// A whole headless run of a program from fuzzed script bytes, through the same launcher as
// the installed program: the script is written to a file, the run's output goes to a folder
// of this process's own that each run reuses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/launcher.hpp"

namespace fuzzrun {

inline int runFromScript(const std::uint8_t* data, std::size_t size, const pc::ProgramInfo& info,
                         const std::function<void(pc::Console&)>& program) {
    // Made at the first run, removed when the fuzzer exits.
    struct Folder {
        std::filesystem::path path;
        explicit Folder(std::filesystem::path p) : path(std::move(p)) { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder run(std::filesystem::temp_directory_path() /
                            ("pcquiz-fuzz-" + info.command + "-" + std::to_string(getpid())));
    const std::filesystem::path& folder = run.path;
    const std::filesystem::path script = folder / "run.script";
    std::ofstream(script, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> args = {info.command, "--headless", script.string(), "--out", (folder / "out").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return pc::runProgram(static_cast<int>(argv.size()), argv.data(), info, program);
}

}  // namespace fuzzrun
