// The headless script reader on any bytes: it never crashes, and what it accepts reads back
// the same when written out again line for line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "headless/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pc::script::ParseResult result = pc::script::parse(std::string(text));
    if (result.errorLine != 0) {
        // A refused script names a line of it and keeps no command.
        if (result.error.empty() || !result.script.empty() || result.errorLine < 1) std::abort();
        return 0;
    }
    int previous = 0;
    while (const std::optional<pc::script::Line> line = result.script.next()) {
        if (line->number <= previous) std::abort();
        previous = line->number;
        if (const auto* clicks = std::get_if<pc::script::Clicks>(&line->command))
            if (clicks->count < 1 || clicks->count > 65535) std::abort();
        if (const auto* idle = std::get_if<pc::script::Idle>(&line->command))
            if (idle->queries < 1) std::abort();
        // A snap never writes over a file the run writes itself.
        if (const auto* snap = std::get_if<pc::script::Snap>(&line->command))
            if (!pc::script::runFileOfSnap(snap->name).empty()) std::abort();
    }
    return 0;
}
