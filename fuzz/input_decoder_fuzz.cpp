// The terminal's input decoder on any bytes: the same events whether the bytes come in one
// read, one byte a read, or cut in two anywhere, and every position on a sane grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/private/input_decoder.hpp"

namespace {

using Events = std::vector<pc::InputEvent>;

void append(Events& to, const Events& more) { to.insert(to.end(), more.begin(), more.end()); }

Events decodeInChunks(std::string_view bytes, std::size_t chunk) {
    pc::InputDecoder decoder;
    Events events;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) append(events, decoder.feed(bytes.substr(at, chunk)));
    append(events, decoder.expire());
    if (decoder.waitingForMore()) std::abort();
    return events;
}

Events decodeCutAt(std::string_view bytes, std::size_t cut) {
    pc::InputDecoder decoder;
    Events events = decoder.feed(bytes.substr(0, cut));
    append(events, decoder.feed(bytes.substr(cut)));
    append(events, decoder.expire());
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Events whole = decodeInChunks(bytes, bytes.size() + 1);
    if (decodeInChunks(bytes, 1) != whole) std::abort();
    if (size > 0 && decodeCutAt(bytes, data[0] % size) != whole) std::abort();
    for (const pc::InputEvent& event : whole) {
        if (event.kind != pc::InputEvent::Kind::mouseMove) continue;
        if (event.x < 0 || event.y < 0 || event.x % 8 != 0 || event.y % 8 != 0) std::abort();
    }
    return 0;
}
