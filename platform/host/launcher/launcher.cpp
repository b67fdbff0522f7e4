#include "platform/launcher.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "common/backends.hpp"
#include "common/end_signals.hpp"
#include "common/file_printer.hpp"
#include "common/host_options.hpp"
#include "common/user_folders.hpp"
#include "drive_folder.hpp"
#include "platform/console.hpp"
#include "printer_choice.hpp"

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

// Drive C's folder is settled before any host is opened: a bad one ends the run at once. A
// scripted run's default folder is made beside its other output, later.
void settleDriveC(const HostOptions& o, const ProgramInfo& info, ConsoleSettings& settings) {
    if (!o.driveC && (!info.driveC || o.headlessScript)) return;
    const DriveFolder folder =
        o.driveC ? givenDriveFolder(*o.driveC) : defaultDriveFolder(programFolderName(info.title));
    if (!folder.error.empty()) throw Refusal{badUsage, shownArgument(folder.error)};
    settings.driveC = folder.path;
}

// The headless host, with drive C's default folder beside its other output.
std::unique_ptr<Host> makeHeadlessHostWithDriveC(const HostOptions& o, const ProgramInfo& info,
                                                 ConsoleSettings& settings) {
    std::string why;
    std::unique_ptr<Host> host = makeHeadlessHost(o, info, why);
    if (!host) throw Refusal{badUsage, why};
    if (info.driveC && !o.driveC) {
        settings.driveC = *o.outDir / "drive_c";
        std::error_code made;
        fs::create_directories(settings.driveC, made);
    }
    return host;
}

// The page when the program runs in one (the web build), else the window when there is a
// display, else the terminal for a program that can use one.
std::unique_ptr<Host> makeInteractiveHost(const HostOptions& o, const ProgramInfo& info) {
    std::string whyNotPage, whyNotWindow, whyNotTerminal;
    std::unique_ptr<Host> host = makeWebHost(o, info, whyNotPage);
    if (host) return host;
    if (!o.terminal) host = makeWindowHost(o, info, whyNotWindow);
    if (!host && !o.window && info.textTerminal && (o.terminal || (isatty(0) && isatty(1))))
        host = makeTerminalHost(o, info, whyNotTerminal);
    if (host) return host;
    std::string why = o.terminal ? whyNotTerminal : whyNotWindow;
    if (!o.terminal && !o.window && info.textTerminal)
        why += ", and " +
               (whyNotTerminal.empty() ? std::string("standard input and output are not a terminal") : whyNotTerminal);
    // A reason may quote the environment (a display's name).
    throw Refusal{nowhereToRun, shownArgument(why)};
}

void connectPrinter(Console& console, const HostOptions& o, const ProgramInfo& info) {
    // No printer: nothing is looked up or opened for a program that never prints. A scripted
    // run's host keeps the printout beside its other output itself.
    if (!info.printer || (o.headlessScript && !o.lpt1)) return;
    try {
        console.printer.setSink(makePrinterSink(o.lpt1, info.command, [&info](const std::string& line) {
            std::cerr << info.command << ": " << line << "\n";
        }));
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
                    const std::function<void(Console&)>& program) {
    Console console(host, settings);
    connectPrinter(console, o, info);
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
    if (const std::optional<std::string> failure = host.writeFailure()) {
        end.notes.push_back("cannot write " + *failure);
        end.writeFailed = true;
    }
    return end;
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program) {
    // Started by the window to see what draws OpenGL here: that is all this run does.
    if (const char* probe = std::getenv(rendererProbeVariable); probe && *probe) return probeWindowRenderer();
    // A reader that goes away, or a file size limit, is a failure to write, not an end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    OptionsResult parsed = parseHostOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << info.command << ": " << parsed.error << " (try --help)\n";
        return badUsage;
    }
    const HostOptions& o = parsed.options;
    if (o.help) return printedOutput(hostOptionsHelp(info), info);
    if (const std::string refused = refusedOption(o, info); !refused.empty()) {
        std::cerr << info.command << ": " << refused << "\n";
        return badUsage;
    }
    if (const std::string unbuilt = unbuiltPrinter(o.lpt1); !unbuilt.empty()) {
        std::cerr << info.command << ": " << unbuilt << "\n";
        return badUsage;
    }
    if (o.version)
        return printedOutput(info.command + " (" + info.title + ") " + info.version + "\n" + licenceNotice, info);

    ConsoleSettings settings;
    settings.mouseInstalled = !o.noMouse;
    std::unique_ptr<Host> host;
    RunEnd end;
    try {
        settleDriveC(o, info, settings);
        host = o.headlessScript ? makeHeadlessHostWithDriveC(o, info, settings) : makeInteractiveHost(o, info);
        end = runOnConsole(*host, settings, o, info, program);
    } catch (const Refusal& refusal) {
        std::cerr << info.command << ": " << refusal.line << "\n";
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
