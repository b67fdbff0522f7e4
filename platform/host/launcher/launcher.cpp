#include "platform/launcher.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "command_line_tables.hpp"
#include "common/end_signals.hpp"
#include "common/file_printer.hpp"
#include "common/host_entry.hpp"
#include "common/host_options.hpp"
#include "common/shown_argument.hpp"
#include "common/small_file.hpp"
#include "common/user_folders.hpp"
#include "drive_folder.hpp"
#include "platform/console.hpp"
#include "print/print_queue.hpp"
#include "print/printer_choice.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr int badUsage = 2;
constexpr int nowhereToRun = 1;  // no display and no terminal to play in

// The program's licence, and the credit that the licence of the screen fonts built into
// every program (from the fonts-pc package) asks for wherever they are passed on.
constexpr const char* licenceNotice =
    "This program is free software under the MIT licence.\n"
    "The PC screen fonts built into this program are made from the Ultimate Oldschool PC Font\n"
    "Pack, copyright (c) 2015-2016 VileR (https://int10h.org/oldschool-pc-fonts/), as Debian's\n"
    "fonts-pc package ships them, rasterised into bitmap tables; they are licensed under\n"
    "CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/). There is NO WARRANTY.\n";

// Writes `text` (--help, --version) to standard output as a command's whole output: a
// write that is lost (a full disk, a closed standard output, a reader gone) makes the command
// fail, as the system's own commands do. The close is checked on a copy of the descriptor,
// where a file system that reports failed writes late reports them, while standard output
// itself stays open for the process's own end. The exit status.
int printedOutput(const std::string& text, const ProgramInfo& info) {
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
    int why = errno;
    if (written) {
        const int copy = ::dup(STDOUT_FILENO);
        written = copy >= 0 && ::close(copy) == 0;
        why = errno;
    }
    std::clearerr(stdout);
    if (written) return 0;
    std::cerr << info.command << ": write error" << (why != 0 ? std::string(": ") + std::strerror(why) : "") << "\n";
    return 1;
}

// The files the program's options name, read into `given`; why one cannot be read, or empty.
std::string readOptionFiles(const ProgramInfo& info, GivenOptions& given) {
    for (const Option& option : info.options.options) {
        const std::optional<std::string> path = option.fileLimit_bytes ? given.value(option.name) : std::nullopt;
        if (!path) continue;
        SmallFileRead read = readSmallFile(*path, LinkAtPlace::followed, option.fileLimit_bytes);
        if (!read.file)
            return option.name + ": cannot read " + shownArgument(*path) + ": " +
                   (read.ignored.empty() ? "no such file" : read.ignored);
        given.giveFile(option.name, std::move(read.file->text));
    }
    return {};
}

// A command the program ended before any host opened: its words written out, the hosts told
// (a page shows them), its status.
int endedEarly(const EarlyEnd& early, const ProgramInfo& info) {
    // The lines may quote the file's own text: shown as any text from outside is.
    std::string err;
    for (std::size_t at = 0; at < early.err.size();) {
        std::size_t end = early.err.find('\n', at);
        if (end == std::string::npos) end = early.err.size();
        err += shownArgument(std::string_view(early.err).substr(at, end - at)) + "\n";
        at = end + 1;
    }
    std::cerr << err << std::flush;
    for (const HostEntry& host : hostList())
        if (host.parts.earlyEnd && !err.empty()) host.parts.earlyEnd(err);
    if (early.out.empty()) return early.status;
    const int written = printedOutput(early.out, info);
    return written != 0 ? written : early.status;
}

// Whether a line written to `fd` now would be taken without waiting.
bool takenAtOnce(int fd) {
    pollfd room{fd, POLLOUT, 0};
    return ::poll(&room, 1, 0) == 1 && (room.revents & POLLOUT);
}

// Runs the program on a built console and hands the end to the host.
ProgramEnd run(Host& host, Console& console, const std::function<void(Console&)>& program) {
    ProgramEnd how;
    try {
        try {
            program(console);
        } catch (const DeviceError& error) {
            // A device failure outside any stretch the program guards is fatal.
            throw FatalError(error.what(), "console");
        }
    } catch (const ProgramEnd& end) {
        how = end;
    } catch (const FatalError& error) {
        try {
            console.showFatal(error);
        } catch (const ProgramEnd& end) {
            how = end;
        }
    }
    // Ending puts back the display mode found at start before the host takes its last look;
    // the host's finish plays out what sound the program left queued.
    console.restoreStartMode();
    host.finish(console, how);
    return how;
}

// Why a run cannot start: one line for standard error (after the command's name) and the
// exit status. Thrown by the steps below, caught once in runProgram.
struct Refusal {
    int status;
    std::string line;
};

// The host the command line asks for, if any (at most one: the command line was read).
const HostEntry* askedHost(const GivenOptions& given) {
    for (const HostEntry& host : hostList())
        if (!host.askedBy.empty() && given.has(host.askedBy)) return &host;
    return nullptr;
}

// Drive C's folder is settled before any host is opened: a bad one ends the run at once. A
// host that keeps the run's files makes the default folder beside its other output, later.
void settleDriveC(const HostOptions& o, const ProgramInfo& info, bool hostKeepsFiles, ConsoleSettings& settings) {
    if (!o.driveC && (!info.driveC || hostKeepsFiles)) return;
    const DriveFolder folder =
        o.driveC ? givenDriveFolder(*o.driveC) : defaultDriveFolder(programFolderName(info.title));
    if (!folder.error.empty()) throw Refusal{badUsage, shownArgument(folder.error)};
    settings.driveC = folder.path;
}

// The host asked for, or else each host tried without being asked, in the list's order, that
// serves the program: the first that can run here.
std::unique_ptr<Host> makeHost(const HostEntry* asked, const HostStart& start) {
    std::vector<std::string> whyNot;
    for (const HostEntry& host : hostList()) {
        if (asked ? &host != asked : !host.triedUnaskedFor(start.info)) continue;
        std::string why = host.unbuilt;
        if (host.parts.make)
            if (std::unique_ptr<Host> made = host.parts.make(start, why)) return made;
        // A scripted host's reasons are about what it was given, named as given.
        if (host.kind == HostKind::scripted) throw Refusal{badUsage, why};
        whyNot.push_back(why);
    }
    std::string why;
    for (const std::string& reason : whyNot) why += (why.empty() ? "" : ", and ") + reason;
    // A reason may quote the environment (a display's name).
    throw Refusal{nowhereToRun, shownArgument(why)};
}

// What the run's printout file, where LPT1 printed for want of a printer, leaves for the end.
struct PrintoutNotes {
    std::vector<fs::path> files;  // in the order they were first written
    std::string ignored;          // a user-dirs.dirs that was not taken
};

// `path` with the home folder as "~", as a title has room for it.
std::string shortPath(const fs::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    if (home && homeProblem(home).empty()) {
        const std::string prefix = fs::path(home).lexically_normal().string();
        if (text.size() > prefix.size() && text.starts_with(prefix) && text[prefix.size()] == '/')
            return shownArgument(std::string("~").append(text, prefix.size()));
    }
    return shownArgument(text);
}

// No printer: nothing is looked up or opened for a program that never prints. A host that
// keeps the run's files keeps the printout beside its other output itself.
bool printerToConnect(const HostOptions& o, const ProgramInfo& info, bool hostKeepsFiles) {
    return info.printer && !(hostKeepsFiles && !o.lpt1);
}

void connectPrinter(Console& console, Host& host, const HostOptions& o, const ProgramInfo& info,
                    const ConsoleSettings& settings, PrintoutNotes& printouts) {
    // With no printer to print on, the printout goes to a file, and the player is told where:
    // at once in the window's title, and on standard error at the end (which a terminal's
    // picture leaves alone).
    PrintoutPlace place{
        .lastFolder = settings.driveC.empty() ? std::nullopt : std::optional<fs::path>(settings.driveC),
        .written =
            [&host, &printouts](const fs::path& file) {
                if (std::find(printouts.files.begin(), printouts.files.end(), file) == printouts.files.end())
                    printouts.files.push_back(file);
                host.note("printed to " + shortPath(file));
            },
        .ignored = [&printouts](const std::string& line) { printouts.ignored = line; },
    };
    try {
        console.printer.setSink(makePrinterSink(
            o.lpt1, info.command,
            [&info](const std::string& line) { std::cerr << info.command << ": " << line << "\n"; }, std::move(place)));
    } catch (const CaptureFileError& error) {
        throw Refusal{badUsage,
                      "cannot write printer file " + shownArgument(o.lpt1.value_or("lpt1.bin")) + ": " + error.why()};
    }
}

// How the run ended, what it leaves for standard error once the host is put back, and whether
// one of the run's own outputs could not be written.
struct RunEnd {
    ProgramEnd how;
    std::vector<std::string> notes;
    bool writeFailed = false;
};

RunEnd runOnConsole(Host& host, const ConsoleSettings& settings, const HostOptions& o, const ProgramInfo& info,
                    bool hostKeepsFiles, const std::function<void(Console&)>& program) {
    // Declared before the console, so that it outlives the printer that writes it.
    PrintoutNotes printouts;
    Console console(host, settings);
    if (printerToConnect(o, info, hostKeepsFiles)) connectPrinter(console, host, o, info, settings, printouts);
    // A file the program writes in drive C is in a folder of the host's choosing: the player
    // is told where.
    console.drive.setFileNotice([&info](std::string_view dosPath, const fs::path& hostPath) {
        std::error_code unresolved;
        const fs::path real = fs::weakly_canonical(hostPath, unresolved);
        std::cerr << info.command << ": " << dosPath << " is " << shownArgument((unresolved ? hostPath : real).string())
                  << "\n";
    });
    host.attach(console);
    RunEnd end;
    end.how = run(host, console, program);
    // The program only takes its failure path; the reasons are the host's to tell.
    for (const DriveFailure& failure : console.drive.failureNotes())
        end.notes.push_back(failure.what + " " + shownArgument(failure.path.string()) + ": " + failure.why);
    if (!printouts.ignored.empty()) end.notes.push_back(printouts.ignored);
    for (const fs::path& file : printouts.files)
        end.notes.push_back("no default printer, so LPT1 printed to " + shownArgument(file.string()));
    if (const std::optional<std::string> failure = host.writeFailure()) {
        end.notes.push_back("cannot write " + *failure);
        end.writeFailed = true;
    }
    return end;
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program) {
    return runProgram(argc, argv, info, [&program](Console& console, const GivenOptions&) { program(console); });
}

int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Console&, const GivenOptions&)>& program) {
    // A process a host started of the program for its own use runs only that.
    for (const HostEntry& host : hostList())
        if (host.parts.ownRun)
            if (const std::optional<int> status = host.parts.ownRun()) return *status;
    // A reader that goes away, or a file size limit, is a failure to write, not an end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const OptionTables tables = commandLineTables(info);
    const ReadCommandLine read = readCommandLine(args, tables);
    if (!read.error.empty()) {
        std::cerr << info.command << ": " << read.error << " (try --help)\n";
        return badUsage;
    }
    GivenOptions given = read.given;
    if (given.has("--help")) return printedOutput(commandHelp(info), info);
    const HostOptions o = consoleOptions(given);
    if (const std::string refused = refusedOption(given, tables, info); !refused.empty()) {
        std::cerr << info.command << ": " << refused << "\n";
        return badUsage;
    }
    if (const std::string unbuilt = unbuiltPrinter(o.lpt1); !unbuilt.empty()) {
        std::cerr << info.command << ": " << unbuilt << "\n";
        return badUsage;
    }
    if (given.has("--version"))
        return printedOutput(info.command + " (" + info.title + ") " + info.version + "\n" + licenceNotice, info);

    if (const std::string unread = readOptionFiles(info, given); !unread.empty()) {
        std::cerr << info.command << ": " << unread << "\n";
        return badUsage;
    }
    if (info.beforeRun)
        if (const std::optional<EarlyEnd> early = info.beforeRun(given)) return endedEarly(*early, info);

    ConsoleSettings settings;
    settings.mouseInstalled = !o.noMouse;
    const HostEntry* asked = askedHost(given);
    const bool hostKeepsFiles = asked && asked->kind == HostKind::scripted;
    std::unique_ptr<Host> host;
    RunEnd end;
    try {
        settleDriveC(o, info, hostKeepsFiles, settings);
        host = makeHost(asked, {given, o, info, settings});
        end = runOnConsole(*host, settings, o, info, hostKeepsFiles,
                           [&program, &given](Console& console) { program(console, given); });
    } catch (const Refusal& refusal) {
        const std::string line = info.command + ": " + refusal.line;
        std::cerr << line << "\n";
        for (const HostEntry& entry : hostList())
            if (entry.parts.startFailed) entry.parts.startFailed(info, line);
        return refusal.status;
    }
    // Everything is put back (terminal, window, sound) before a signal's end takes its course.
    host.reset();
    for (const std::string& note : end.notes) {
        // Ended from outside, the run says what it has to only where that is taken at once: a
        // standard error nobody reads (a terminal that stopped) must not hold the end back.
        if (end.how.signal != 0 && !takenAtOnce(STDERR_FILENO)) break;
        std::cerr << info.command << ": " << note << "\n";
    }
    if (end.how.signal != 0) {
        dieBySignal(end.how.signal);
        return 128 + end.how.signal;
    }
    if (end.writeFailed && end.how.status == 0) return 1;
    return end.how.status;
}

}  // namespace pc
