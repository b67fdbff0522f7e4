#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/host_entry.hpp"
#include "common/shown_argument.hpp"
#include "headless_host.hpp"
#include "private/headless_options.hpp"
#include "private/run_outputs.hpp"
#include "private/script_source.hpp"
#include "run_files.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<Host> makeHeadlessHost(const HostStart& start, std::string& whyNot) {
    const HeadlessOptions options = headlessOptions(start.given);
    const ProgramInfo& info = start.info;
    std::string why;
    std::optional<std::string> text = script::readSource(options.script, why);
    if (!text) {
        whyNot = "cannot read script " + shownArgument(options.script) + ": " + why;
        return nullptr;
    }
    script::ParseResult script = script::parse(std::move(*text));
    if (script.errorLine) {
        whyNot = "script line " + std::to_string(script.errorLine) + ": " + shownArgument(script.error);
        return nullptr;
    }
    // Before anything is made or written, the folder itself included.
    if (whyNot = refusedOutputs(options, start.console, info, script.script); !whyNot.empty()) return nullptr;
    // Every check of the folder reports rather than throws: a name too long, a loop of
    // links or a parent that cannot be searched is a usage error like any other.
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    std::error_code folderError;
    if (!fs::is_directory(options.outDir, folderError)) {
        const std::error_code& reason = ec ? ec : folderError;
        whyNot = "cannot make output folder " + shownArgument(options.outDir.string()) +
                 (reason ? ": " + reason.message() : std::string());
        return nullptr;
    }
    // A run without --lpt1 keeps its printout beside its other output.
    const bool keepsPrintout = info.printer && !start.console.lpt1;
    auto host = std::make_unique<HeadlessHost>(std::move(script), options.outDir,
                                               start.console.clockSeconds.value_or(0), keepsPrintout);
    if (options.wav && !host->recorder().recordSound(*options.wav, why)) {
        whyNot = "cannot write sound file " + shownArgument(options.wav->string()) + ": " + why;
        return nullptr;
    }
    // Drive C's default folder is beside the run's other output.
    if (info.driveC && !start.console.driveC) {
        start.settings.driveC = options.outDir / run_files::driveC;
        std::error_code made;
        fs::create_directories(start.settings.driveC, made);
    }
    return host;
}

}  // namespace

HostParts headlessHostParts() { return {.make = makeHeadlessHost}; }

}  // namespace pc
