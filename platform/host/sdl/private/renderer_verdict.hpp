#pragma once
// Whether SDL's OpenGL renderer is worth asking for on this desktop, as a probe in a child
// process last found (renderer_probe.hpp): only when OpenGL is drawn by a graphics card, not
// by one of Mesa's software rasterisers, which cost launch time, memory and threads for the
// whole run. Remembered per program in the user's state folder ("renderer") for the next
// start, one line: "opengl <GL renderer>" or "software <GL renderer or why there is none>".
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct RendererVerdict {
    bool opengl = false;     // a real GL renderer was found
    std::string glRenderer;  // what the probe said (GL_RENDERER), or why it said nothing
    bool operator==(const RendererVerdict&) const = default;
};

// The verdict on the probe's answer: software when there was none (the probe failed, timed
// out or printed nothing) or it names llvmpipe, softpipe or swrast in any case; else OpenGL.
RendererVerdict verdictOnProbe(std::optional<std::string_view> glRenderer);

// How long a verdict holds: a graphics driver installed since is found by the next probe.
constexpr std::chrono::hours verdictLifetime{24 * 7};

struct RememberedVerdict {
    RendererVerdict verdict;
    bool stale = false;  // older than verdictLifetime (or dated in the future): probe again
};

// $XDG_STATE_HOME/<program>/renderer (as the window's state); nothing without a state folder.
std::optional<std::filesystem::path> rendererVerdictFile(const std::string& title);

// The verdict in `file` as of `now`; nothing when it is missing, unreadable or not one this
// program wrote. The line that says why a file there was not read at all goes into `ignored`
// (else it is made empty).
std::optional<RememberedVerdict> readRendererVerdict(const std::filesystem::path& file,
                                                     std::filesystem::file_time_type now,
                                                     std::string* ignored = nullptr);
// Writes the verdict into `file` whole, making the folder. False when it cannot.
bool writeRendererVerdict(const std::filesystem::path& file, const RendererVerdict& verdict);

}  // namespace pc
