#include "keyboard_pointer.hpp"

#include <algorithm>
#include <tuple>

#include "common/page_text.hpp"

namespace pc {

namespace {

namespace scan {
constexpr std::uint8_t up = 72, left = 75, right = 77, down = 80;
}  // namespace scan

// A character cell on the driver's grid: 8 x 8 units on the text screen; on the 320 x 200
// screen an 8 x 8 pixel cell, two units a pixel across.
PointerUnits cellSize(const Console& console) {
    return console.mode() == DisplayMode::text80x25 ? PointerUnits{8, 8} : PointerUnits{16, 8};
}

// Reading order of a place against the pointer: a place below the pointer's row follows it, one
// above precedes it; a place across the pointer's row follows or precedes it by its side.
bool placeAfter(const ClickPlace& place, int x, int y) {
    return place.yFirst_units > y || (place.yLast_units >= y && place.xFirst_units > x);
}

bool placeBefore(const ClickPlace& place, int x, int y) {
    return place.yLast_units < y || (place.yFirst_units <= y && place.xLast_units < x);
}

// The place Tab (forward) or Shift+Tab goes to from the pointer: from the place it is on, the
// next or previous one, none past the ends; from elsewhere, the nearest one after or before
// it, and with none there the first or the last.
std::optional<std::size_t> placeFrom(const Console& console, bool forward) {
    const std::vector<ClickPlace>& places = console.guide.clickPlaces();
    const int x = console.mouse.x(), y = console.mouse.y();
    const auto count = places.size();
    if (const std::optional<std::size_t> on = clickPlaceAt(console.guide, x, y)) {
        if (forward) return *on + 1 < count ? std::optional<std::size_t>(*on + 1) : std::nullopt;
        return *on > 0 ? std::optional<std::size_t>(*on - 1) : std::nullopt;
    }
    if (forward) {
        for (std::size_t i = 0; i < count; ++i)
            if (placeAfter(places[i], x, y)) return i;
        return 0;
    }
    for (std::size_t i = count; i-- > 0;)
        if (placeBefore(places[i], x, y)) return i;
    return count - 1;
}

PointerMove toPlace(const Console& console, std::size_t place, PointerOutcome::Kind kind) {
    const PlacePoint middle = placeMiddle(console.guide.clickPlaces()[place]);
    return {{kind, place}, PointerUnits{middle.x_units, middle.y_units}, false};
}

PointerMove tabMove(const Console& console, bool forward, PlaceEnds ends) {
    const std::vector<ClickPlace>& places = console.guide.clickPlaces();
    if (places.empty()) return {{PointerOutcome::Kind::nothing, std::nullopt}, std::nullopt, false};
    if (const std::optional<std::size_t> next = placeFrom(console, forward))
        return toPlace(console, *next, PointerOutcome::Kind::movedToPlace);
    const auto kind = forward ? PointerOutcome::Kind::passedLast : PointerOutcome::Kind::passedFirst;
    if (ends == PlaceEnds::wrap) return toPlace(console, forward ? 0 : places.size() - 1, kind);
    return {{kind, clickPlaceAt(console.guide, console.mouse.x(), console.mouse.y())}, std::nullopt, false};
}

PointerMove cellMove(const Console& console, int across, int down) {
    const PointerUnits cell = cellSize(console);
    const Mouse& mouse = console.mouse;
    // Kept within the driver's limits here, as the driver will keep it, so that the place
    // reported is the one the pointer lands on.
    int x = std::clamp(mouse.x() + across * cell.x, mouse.xLeast(), mouse.xGreatest());
    int y = std::clamp(mouse.y() + down * cell.y, mouse.yLeast(), mouse.yGreatest());
    if (mouse.textMode()) {
        x &= ~7;
        y &= ~7;
    }
    return {{PointerOutcome::Kind::movedByCell, clickPlaceAt(console.guide, x, y)}, PointerUnits{x, y}, false};
}

}  // namespace

std::optional<PointerKey> pointerKeyOf(const Key& key) {
    if (key.flags & keyflag::ctrl) return std::nullopt;
    if (key.scan == scancode::tab) {
        if (key.ch == '\t') return PointerKey::nextPlace;
        if (key.ch == 0) return PointerKey::previousPlace;
        return std::nullopt;
    }
    if (key.scan == scancode::space) return key.ch == ' ' ? std::optional(PointerKey::click) : std::nullopt;
    // The grey arrows carry character 0 (0xE0 from the enhanced keyboard's own reading), the
    // keypad's without Num Lock character 0.
    if (key.ch != 0 && key.ch != 0xE0) return std::nullopt;
    switch (key.scan) {
        case scan::up: return PointerKey::up;
        case scan::down: return PointerKey::down;
        case scan::left: return PointerKey::left;
        case scan::right: return PointerKey::right;
        default: return std::nullopt;
    }
}

PointerMove pointerMove(const Console& console, PointerKey key, PlaceEnds ends) {
    switch (key) {
        case PointerKey::nextPlace: return tabMove(console, true, ends);
        case PointerKey::previousPlace: return tabMove(console, false, ends);
        case PointerKey::up: return cellMove(console, 0, -1);
        case PointerKey::down: return cellMove(console, 0, 1);
        case PointerKey::left: return cellMove(console, -1, 0);
        case PointerKey::right: return cellMove(console, 1, 0);
        case PointerKey::click: break;
    }
    if (console.guide.clickPlaces().empty())
        return {{PointerOutcome::Kind::nothing, std::nullopt}, std::nullopt, false};
    return {{PointerOutcome::Kind::clicked, clickPlaceAt(console.guide, console.mouse.x(), console.mouse.y())},
            std::nullopt,
            true};
}

}  // namespace pc
