/*
 * Turns a window's place, size and full-screen choice into a few lines of text and back, and fits
 * such a state to a set of displays. Reading and writing share one layout: an exact first line,
 * then a key and its values on each line, so a change to one side needs the same change to the
 * other. Fitting touches no file and works on its own copy of the state.
 */
#include "private/window_state.hpp"

#include <algorithm>
#include <sstream>

#include "private/state_file.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr const char* firstLine = "window 1";

long overlap(const PixelRect& a, const WindowState& w) {
    // Both spans are checked before multiplying, since two negative ones would give a positive
    // area.
    const long across = std::min(a.x_px + a.width_px, w.x + w.width) - std::max(a.x_px, w.x);
    const long down = std::min(a.y_px + a.height_px, w.y + w.height) - std::max(a.y_px, w.y);
    return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

std::optional<fs::path> windowStateFile(const std::string& title) { return stateFile(title, "window"); }

std::optional<WindowState> readWindowState(const fs::path& file, std::string* ignored) {
    std::optional<SmallFile> read = readStateFile(file, ignored);
    if (!read) return std::nullopt;
    std::istringstream in(std::move(read->text));
    std::string line;
    if (!std::getline(in, line) || line != firstLine) return std::nullopt;
    WindowState state;
    bool place = false, size = false;
    // Lines with other keys are skipped, and the last line of a repeated key counts.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "place") {
            place = static_cast<bool>(words >> state.x >> state.y);
        } else if (key == "size") {
            size = static_cast<bool>(words >> state.width >> state.height) && state.width > 0 && state.height > 0;
        } else if (key == "fullscreen") {
            std::string value;
            words >> value;
            state.fullScreen = value == "yes";
        }
    }
    if (!place || !size) return std::nullopt;
    return state;
}

bool writeWindowState(const fs::path& file, const WindowState& state) {
    std::ostringstream text;
    text << firstLine << "\n"
         << "place " << state.x << " " << state.y << "\n"
         << "size " << state.width << " " << state.height << "\n"
         << "fullscreen " << (state.fullScreen ? "yes" : "no") << "\n";
    return writeStateFile(file, text.str());
}

WindowState fitToDisplays(WindowState state, const std::vector<PixelRect>& displays, WindowSize minimum) {
    state.width = std::max(state.width, minimum.width);
    state.height = std::max(state.height, minimum.height);
    if (displays.empty()) return state;
    const PixelRect* chosen = nullptr;
    for (const PixelRect& d : displays)
        if (d.contains(state.x + state.width / 2.0, state.y + state.height / 2.0)) {
            chosen = &d;
            break;
        }
    if (!chosen) {
        chosen = &displays.front();
        // Strictly greater, so a tie keeps the earlier display, and a window that overlaps none
        // goes to the first.
        for (const PixelRect& d : displays)
            if (overlap(d, state) > overlap(*chosen, state)) chosen = &d;
    }
    const PixelRect& d = *chosen;
    // The minimum outranks the display: with a minimum of 1000 on a display 800 wide, the width
    // stays at least 1000.
    state.width = std::min(state.width, std::max(d.width_px, minimum.width));
    state.height = std::min(state.height, std::max(d.height_px, minimum.height));
    // The outer max keeps clamp's bounds in order when the window is wider than the display, which
    // then puts it at the left edge. Otherwise it slides inside: 800 wide at x 1500 on a display
    // from 0 to 1920 moves to 1120.
    state.x = std::clamp(state.x, d.x_px, std::max(d.x_px, d.x_px + d.width_px - state.width));
    state.y = std::clamp(state.y, d.y_px, std::max(d.y_px, d.y_px + d.height_px - state.height));
    return state;
}

}  // namespace pc
