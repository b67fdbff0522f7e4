#include "platform/launcher.hpp"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "backends.hpp"
#include "common/file_printer.hpp"
#include "common/printer_choice.hpp"
#include "headless/headless_host.hpp"
#include "headless/script_source.hpp"
#include "host_options.hpp"
#include "platform/console.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr int badUsage = 2;
constexpr int nowhereToRun = 1;  // no display and no terminal to play in

fs::path userDriveC(const ProgramInfo& info) {
    std::string folder = info.title;
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = dataHome && *dataHome ? fs::path(dataHome)
                    : home && *home      ? fs::path(home) / ".local" / "share"
                                         : fs::temp_directory_path();
    return base / folder / "drive_c";
}

// Runs the program on a built console and hands the end to the host.
int run(Host& host, Console& console, const std::function<void(Console&)>& program) {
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
    // The program's step handler went with the program (its owner released the clock and
    // played out the queue): nothing may call it any more.
    console.speaker.stopClock();
    // Ending puts back the display mode found at start before the host takes its last look.
    console.restoreStartMode();
    host.finish(console, how);
    return how.status;
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<void(Console&)>& program) {
    std::vector<std::string> args(argv + 1, argv + argc);
    OptionsResult parsed = parseHostOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << info.command << ": " << parsed.error << " (try --help)\n";
        return badUsage;
    }
    const HostOptions& o = parsed.options;
    if (o.help) {
        std::cout << hostOptionsHelp(info.command);
        return 0;
    }
    if (o.version) {
        std::cout << info.command << " " << info.version << "\n";
        return 0;
    }

    ConsoleSettings settings;
    settings.mouseInstalled = !o.noMouse;
    std::unique_ptr<Host> host;
    HeadlessHost* headless = nullptr;
    std::error_code ec;

    if (o.headlessScript) {
        std::string why;
        std::optional<std::string> text = script::readSource(*o.headlessScript, why);
        if (!text) {
            std::cerr << info.command << ": cannot read script " << shownArgument(*o.headlessScript) << ": " << why
                      << "\n";
            return badUsage;
        }
        script::ParseResult script = script::parse(*text);
        if (script.errorLine) {
            std::cerr << info.command << ": script line " << script.errorLine << ": " << shownArgument(script.error)
                      << "\n";
            return badUsage;
        }
        // Every check of the folder reports rather than throws: a name too long, a loop of
        // links or a parent that cannot be searched is a usage error like any other.
        fs::create_directories(*o.outDir, ec);
        std::error_code folderError;
        if (!fs::is_directory(*o.outDir, folderError)) {
            const std::error_code& reason = ec ? ec : folderError;
            std::cerr << info.command << ": cannot make output folder " << shownArgument(o.outDir->string())
                      << (reason ? ": " + reason.message() : std::string()) << "\n";
            return badUsage;
        }
        settings.driveC = o.driveC.value_or(*o.outDir / "drive_c");
        auto h = std::make_unique<HeadlessHost>(std::move(script), *o.outDir, o.clockSeconds.value_or(0));
        if (o.wav && !h->recordSound(*o.wav)) {
            std::cerr << info.command << ": cannot write sound file " << shownArgument(o.wav->string()) << "\n";
            return badUsage;
        }
        headless = h.get();
        host = std::move(h);
    } else {
        std::string whyNotWindow, whyNotTerminal;
        if (!o.terminal) host = makeWindowHost(o, info, whyNotWindow);
        if (!host && !o.window && info.textTerminal && (o.terminal || (isatty(0) && isatty(1))))
            host = makeTerminalHost(o, info, whyNotTerminal);
        if (o.terminal && !info.textTerminal) whyNotTerminal = "it needs the graphics screen, which a terminal cannot show";
        if (!host) {
            // A reason may quote the environment (a display's name).
            std::cerr << info.command << ": " << shownArgument(whyNotWindow.empty() ? whyNotTerminal : whyNotWindow)
                      << "; run it with --headless SCRIPT --out DIR"
                      << (info.textTerminal ? ", or --terminal in a terminal" : "") << " (see --help)\n";
            return nowhereToRun;
        }
        settings.driveC = o.driveC.value_or(userDriveC(info));
    }
    fs::create_directories(settings.driveC, ec);

    Console console(*host, settings);
    try {
        // A scripted run keeps its printout beside its other output unless told otherwise.
        if (headless && !o.lpt1) {
            console.printer.setSink(std::make_unique<FilePrinter>(*o.outDir / "lpt1.bin"));
        } else {
            console.printer.setSink(makePrinterSink(o.lpt1, info.command));
        }
    } catch (const DeviceError&) {
        std::cerr << info.command << ": cannot write printer file " << shownArgument(o.lpt1.value_or("lpt1.bin")) << "\n";
        return badUsage;
    }
    host->attach(console);
    return run(*host, console, program);
}

}  // namespace pc
