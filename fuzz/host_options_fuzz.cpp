// The host's command line on any arguments (NUL-separated in the input): never a crash, and
// an error message never carries a control byte to the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/host_options.hpp"

namespace {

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
    const pc::OptionsResult result = pc::parseHostOptions(args);
    if (!safeToShow(result.error)) std::abort();
    if (!safeToShow(pc::shownArgument(input))) std::abort();
    if (result.error.empty()) {
        const pc::HostOptions& o = result.options;
        if (o.headlessScript.has_value() != o.outDir.has_value()) std::abort();
        if (o.clockSeconds && (*o.clockSeconds < 0 || *o.clockSeconds >= 86400)) std::abort();
    }
    return 0;
}
