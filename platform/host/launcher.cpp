#include "platform/launcher.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "backends.hpp"
#include "common/end_signals.hpp"
#include "common/printer_choice.hpp"
#include "common/user_folders.hpp"
#include "drive_folder.hpp"
#include "host_options.hpp"
#include "platform/console.hpp"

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

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program) {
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
    if (o.help) {
        std::cout << hostOptionsHelp(info);
        return 0;
    }
    if (const std::string refused = refusedOption(o, info); !refused.empty()) {
        std::cerr << info.command << ": " << refused << "\n";
        return badUsage;
    }
    if (o.version) {
        std::cout << info.command << " (" << info.title << ") " << info.version << "\n" << licenceNotice;
        return 0;
    }

    ConsoleSettings settings;
    settings.mouseInstalled = !o.noMouse;
    std::unique_ptr<Host> host;
    std::error_code ec;

    // Drive C's folder is settled before any host is opened: a bad one ends the run at once.
    if (o.driveC) {
        const DriveFolder folder = givenDriveFolder(*o.driveC);
        if (!folder.error.empty()) {
            std::cerr << info.command << ": " << shownArgument(folder.error) << "\n";
            return badUsage;
        }
        settings.driveC = folder.path;
    } else if (info.driveC && !o.headlessScript) {
        const DriveFolder folder = defaultDriveFolder(programFolderName(info.title));
        if (!folder.error.empty()) {
            std::cerr << info.command << ": " << shownArgument(folder.error) << "\n";
            return badUsage;
        }
        settings.driveC = folder.path;
    }

    if (o.headlessScript) {
        std::string why;
        host = makeHeadlessHost(o, info, why);
        if (!host) {
            std::cerr << info.command << ": " << why << "\n";
            return badUsage;
        }
        // A scripted run keeps drive C with its other outputs.
        if (info.driveC && !o.driveC) {
            settings.driveC = *o.outDir / "drive_c";
            fs::create_directories(settings.driveC, ec);
        }
    } else {
        std::string whyNotWindow, whyNotTerminal;
        if (!o.terminal) host = makeWindowHost(o, info, whyNotWindow);
        if (!host && !o.window && info.textTerminal && (o.terminal || (isatty(0) && isatty(1))))
            host = makeTerminalHost(o, info, whyNotTerminal);
        if (!host) {
            // A reason may quote the environment (a display's name).
            std::string why = o.terminal ? whyNotTerminal : whyNotWindow;
            if (!o.terminal && !o.window && info.textTerminal)
                why += ", and " + (whyNotTerminal.empty() ? std::string("standard input and output are not a terminal") : whyNotTerminal);
            std::cerr << info.command << ": " << shownArgument(why) << "\n";
            return nowhereToRun;
        }
    }

    ProgramEnd how;
    std::vector<std::string> notes;  // for standard error once the host is put back
    bool writeFailed = false;
    {
        Console console(*host, settings);
        try {
            if (!info.printer) {
                // No printer: nothing is looked up or opened for a program that never prints.
            } else if (o.headlessScript && !o.lpt1) {
                // A scripted run's host keeps the printout beside its other output itself.
            } else {
                console.printer.setSink(makePrinterSink(o.lpt1, info.command, [&info](const std::string& line) {
                    std::cerr << info.command << ": " << line << "\n";
                }));
            }
        } catch (const DeviceError&) {
            std::cerr << info.command << ": cannot write printer file " << shownArgument(o.lpt1.value_or("lpt1.bin"))
                      << "\n";
            return badUsage;
        }
        // A file the program writes in drive C is in a folder of the host's choosing: the
        // player is told where.
        console.drive.setFileNotice([&info](std::string_view dosPath, const fs::path& hostPath) {
            std::error_code ec;
            const fs::path real = fs::weakly_canonical(hostPath, ec);
            std::cerr << info.command << ": " << dosPath << " is " << (ec ? hostPath : real).string() << "\n";
        });
        host->attach(console);
        how = run(*host, console, program);
        // The program only takes its failure path; the reasons are the host's to tell.
        for (const std::string& note : console.drive.failureNotes())
            notes.push_back("cannot write drive C file " + note);
        if (const std::optional<std::string> failure = host->writeFailure()) {
            notes.push_back("cannot write " + *failure);
            writeFailed = true;
        }
    }
    // Everything is put back (terminal, window, sound) before a signal's end takes its course.
    host.reset();
    for (const std::string& note : notes) std::cerr << info.command << ": " << note << "\n";
    if (how.signal != 0) {
        dieBySignal(how.signal);
        return 128 + how.signal;
    }
    if (writeFailed && how.status == 0) return 1;
    return how.status;
}

}  // namespace pc
