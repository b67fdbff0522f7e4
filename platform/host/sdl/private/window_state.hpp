#pragma once
// The window as a run left it (place, size, full screen), remembered per program in the
// user's state folder and taken up by the next run, fitted to the displays there are then.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/picture_layout.hpp"

namespace pc {

struct WindowState {
    int x = 0, y = 0;           // the window's place in the desktop, in points
    int width = 0, height = 0;  // its size out of full screen, in points
    bool fullScreen = false;
    bool operator==(const WindowState&) const = default;
};

// $XDG_STATE_HOME/<program>/window, else ~/.local/state/<program>/window; nothing when
// there is neither.
std::optional<std::filesystem::path> windowStateFile(const std::string& title);

// The state in `file`; nothing when it is missing or not a state this program wrote. The line
// that says why a file there was not read at all goes into `ignored` (else it is made empty).
std::optional<WindowState> readWindowState(const std::filesystem::path& file, std::string* ignored = nullptr);
// Writes the state beside `file` and renames it into place, making the folder. False when
// it cannot.
bool writeWindowState(const std::filesystem::path& file, const WindowState& state);

// The state moved and shrunk as little as it takes to lie wholly on one of `displays` (their
// usable areas): the one holding the window's middle, else the one it overlaps most, else the
// first. A size under `minimum` is made up to it.
WindowState fitToDisplays(WindowState state, const std::vector<PixelRect>& displays, WindowSize minimum);

}  // namespace pc
