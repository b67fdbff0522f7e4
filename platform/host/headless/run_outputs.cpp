#include "private/run_outputs.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/shown_argument.hpp"
#include "run_files.hpp"
#include "run_recorder.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

// What has a name, in the words of a refusal.
const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISREG(mode)) return "a file";
    return "not a plain file";
}

// Which file a name stands for: its device and inode where it exists, else the absolute path
// it resolves to.
struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool characterDevice = false;
    std::string resolved;
};

Identity identityOf(const struct stat& st) { return {true, st.st_dev, st.st_ino, S_ISCHR(st.st_mode), {}}; }

std::string resolvedPath(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal().string();
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

// The file at `path`, links followed.
Identity identityAt(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return identityOf(st);
    return {false, 0, 0, false, resolvedPath(path)};
}

// Whether writing one would spoil the other. A character device takes bytes as they come and
// keeps none: a terminal or /dev/null may take several outputs, and give the script too.
bool sameFile(const Identity& a, const Identity& b) {
    if (a.exists != b.exists) return false;
    if (!a.exists) return a.resolved == b.resolved;
    return a.device == b.device && a.inode == b.inode && !a.characterDevice;
}

struct Output {
    std::string label;  // as a refusal names it
    Identity identity;
};

}  // namespace

std::string refusedOutputs(const HeadlessOptions& run, const HostOptions& console, const ProgramInfo& info,
                           const script::Script& script) {
    const fs::path& folder = run.outDir;
    const std::string folderResolved = resolvedPath(folder);
    const auto foreign = [](const fs::path& path, mode_t mode, const char* what) {
        return shownArgument(path.string()) + " is " + kindOf(mode) + ", not " + what +
               " of the run's own: remove it or choose another --out folder";
    };

    // The run's own names, each seen as it is, not through a link.
    std::vector<Output> own;
    const bool keepsPrintout = info.printer && !console.lpt1;
    for (const std::string& name : RunRecorder::namesWritten(script.snapNames(), keepsPrintout)) {
        const fs::path path = folder / name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) return foreign(path, st.st_mode, "a file");
            own.push_back({"the run's own " + shownArgument(path.string()), identityOf(st)});
        } else {
            own.push_back({"the run's own " + shownArgument(path.string()),
                           {false, 0, 0, false, (fs::path(folderResolved) / name).string()}});
        }
    }
    if (info.driveC && !console.driveC) {
        const fs::path path = folder / run_files::driveC;
        struct stat st {};
        const bool exists = ::lstat(path.c_str(), &st) == 0;
        if (exists && !S_ISDIR(st.st_mode)) return foreign(path, st.st_mode, "a folder");
        own.push_back({"the run's own drive C folder " + shownArgument(path.string()),
                       exists ? identityOf(st)
                              : Identity{false, 0, 0, false, (fs::path(folderResolved) / run_files::driveC).string()}});
    }

    // The outputs the command line names, links followed as everywhere for the user's own names.
    std::vector<Output> named;
    if (run.wav) named.push_back({"--wav " + shownArgument(run.wav->string()), identityAt(*run.wav)});
    if (info.printer && console.lpt1 && !console.lpt1->starts_with(printQueuePrefix))
        named.push_back({"--lpt1 " + shownArgument(*console.lpt1), identityAt(*console.lpt1)});

    Identity input;
    const std::string& source = run.script;
    if (source == "-") {
        struct stat st {};
        if (::fstat(STDIN_FILENO, &st) == 0) input = identityOf(st);
    } else {
        input = identityAt(source);
    }
    const auto overScript = [](const Output& output) {
        return output.label + " is the script being played: an output never writes over the script";
    };
    for (const Output& output : named)
        if (input.exists && sameFile(output.identity, input)) return overScript(output);
    for (const Output& output : own)
        if (input.exists && sameFile(output.identity, input)) return overScript(output);
    for (std::size_t i = 0; i < named.size(); ++i) {
        const auto sameAs = [&named, i](const Output& other) {
            return named[i].label + " is the same file as " + other.label + ": each output needs a file of its own";
        };
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(named[i].identity, named[j].identity)) return sameAs(named[j]);
        for (const Output& other : own)
            if (sameFile(named[i].identity, other.identity)) return sameAs(other);
    }
    return {};
}

}  // namespace pc
