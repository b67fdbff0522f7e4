// The command line on any arguments (NUL-separated in the input), read through the tables the
// launcher composes for each program: never a crash, and an error message or a refusal never
// carries a control byte to the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/host_options.hpp"
#include "common/shown_argument.hpp"
#include "launcher/command_line_tables.hpp"

namespace {

// As the two programs describe themselves: one with every device, one with none of the
// optional ones.
const pc::ProgramInfo everything{"plumw10", "Plumwick", "1", true};
const pc::ProgramInfo graphicsOnly{.command = "snarlgt",
                                   .title = "Snarlgate",
                                   .version = "1",
                                   .sound = false,
                                   .printer = false,
                                   .driveC = false,
                                   .timeOfDay = false};

bool safeToShow(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // C2 80 - C2 9F: the C1 controls written in UTF-8.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!safeToShow(pc::shownArgument(input))) std::abort();
    for (const pc::ProgramInfo* info : {&everything, &graphicsOnly}) {
        const pc::OptionTables tables = pc::commandLineTables(*info);
        const pc::ReadCommandLine result = pc::readCommandLine(args, tables);
        if (!safeToShow(result.error)) std::abort();
        if (!result.error.empty()) continue;
        if (!safeToShow(pc::refusedOption(result.given, tables, *info))) std::abort();
        if (result.given.has("--headless") != result.given.has("--out")) std::abort();
        const pc::HostOptions o = pc::consoleOptions(result.given);
        if (result.given.has("--clock") && !o.clockSeconds) std::abort();
        if (o.clockSeconds && (*o.clockSeconds < 0 || *o.clockSeconds >= 86400)) std::abort();
    }
    return 0;
}
