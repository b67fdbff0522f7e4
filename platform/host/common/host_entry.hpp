#pragma once
// What the launcher knows of a host: an entry in the list of hosts (the build list in
// platform/CMakeLists.txt writes it, in the order the hosts are tried), made by the host's own
// folder. A host that this build leaves out (the window without SDL2) keeps its entry without
// parts: its options are still read and listed, so one command line means the same to every
// build, and asking for it says why it cannot run here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_options.hpp"
#include "platform/console.hpp"
#include "platform/host.hpp"
#include "platform/option_table.hpp"
#include "platform/program_info.hpp"

namespace pc {

// What a host is made from: the whole command line for its own options, the console's
// options, the program, and the console's settings, which a host that keeps the run's files
// completes (drive C's folder beside its other output).
struct HostStart {
    const GivenOptions& given;
    const HostOptions& console;
    const ProgramInfo& info;
    ConsoleSettings& settings;
};

// Makes the host, or returns nothing with the reason in `whyNot` when it cannot run here (no
// display, no terminal) or, for a scripted host, when what it was given cannot be used.
using HostFactory = std::unique_ptr<Host> (*)(const HostStart& start, std::string& whyNot);

// What only a build with the host has.
struct HostParts {
    HostFactory make = nullptr;
    // The run of a process that the host started of the program for its own use (the window's
    // renderer probe): its exit status, or none when this process is not one. Asked before
    // the command line is read.
    std::optional<int> (*ownRun)() = nullptr;
    // Told the line standard error got (`line`, the command's name first) when the run could
    // not start: the window shows it in a message box too where it failed on a display and
    // nobody may read standard error (a start from the desktop's menu).
    void (*startFailed)(const ProgramInfo& info, const std::string& line) = nullptr;
    // Told of a command that ended before any host opened (ProgramInfo::beforeRun), with what
    // it wrote to standard error: a page, whose standard error nobody reads, shows it.
    void (*earlyEnd)(const std::string& err) = nullptr;
};

enum class HostKind {
    // Tried in the list's order when no host is asked for (each that serves the program);
    // when none can run, the run ends with status 1 and every one's reason.
    interactive,
    // Only when asked for. Its reasons are usage errors (status 2), and it keeps the run's
    // files beside its other output: drive C's default folder and, without --lpt1, the
    // printout.
    scripted,
};

struct HostEntry {
    HostKind kind = HostKind::interactive;
    // The option that asks for this host ("--window", "--headless"); empty for one that is
    // never asked for (the page's).
    std::string askedBy = {};
    // Whether the host can serve `info`'s program at all (a terminal only a text-screen
    // program); none: every program.
    bool (*serves)(const ProgramInfo& info) = nullptr;
    // Where --help's opening says the host is used when none is asked for: alone, or after the
    // hosts before it ("opens a window on the display" / "opens a window when a display is
    // there"). Empty for a host --help does not name.
    std::string aloneSaying = {}, listSaying = {};
    // The switch that asks for the host, listed with the other hosts' switches ahead of every
    // host's own options; empty for a host asked for by one of its own options.
    OptionTable choice = {};
    OptionTable options = {};  // its own
    std::string unbuilt = {};  // why a build without the host's parts cannot run it
    HostParts parts = {};      // none in a build that leaves the host out

    // Whether the host is tried for `info`'s program when none is asked for.
    bool triedUnaskedFor(const ProgramInfo& info) const {
        return kind == HostKind::interactive && (!serves || serves(info));
    }
};

// The hosts of this build, in the order they are tried (written by the build list).
const std::vector<HostEntry>& hostList();

}  // namespace pc
