#pragma once
// Where each program's icon comes from: a square of its own screen, as the programs'
// renderer draws it, after a short headless run.
#include <array>
#include <string_view>

namespace desktop {

struct IconSource {
    std::string_view command;  // "plumw10"
    std::string_view script;   // the headless run that brings the screen up
    // The square, in pixels of the rendered picture (720 x 400 text, 320 x 200 graphics).
    int left_px, top_px, size_px;
};

extern const std::array<IconSource, 2> iconSources;

// The icon sizes installed, and the one the window sets.
inline constexpr std::array<int, 7> iconSizes_px{16, 24, 32, 48, 64, 128, 256};
inline constexpr int windowIconSize_px = 64;

}  // namespace desktop
