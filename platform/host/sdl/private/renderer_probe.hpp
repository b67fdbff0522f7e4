#pragma once
// The probe that tells the next start whether SDL's OpenGL renderer is drawn by a graphics
// card. OpenGL is tried in a child process (the program itself, started with
// rendererProbeVariable set), never in the window's own: once loaded, a software rasteriser's
// memory and threads stay for the whole run. The child is started, read and reaped on a
// thread of its own, which then ends; the verdict is written for the next start and this run
// keeps the renderer it has.
#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pc {

// Set in the environment of the child process that the window starts to see whether OpenGL
// is drawn by a graphics card; the program's run is then only the probe (probeWindowRenderer,
// opengl_probe.hpp), reached through the window's entry in the list of hosts.
constexpr const char* rendererProbeVariable = "PCQUIZ_RENDERER_PROBE";

class RendererProbe {
public:
    // Starts the probe a moment from now (the desktop drawing the window's first picture is
    // not kept waiting for the child's start); its verdict goes into `verdictFile`. `command`
    // is the child's name in a process list.
    RendererProbe(std::filesystem::path verdictFile, std::string command);
    // A probe still running is killed and reaped, and no verdict is written.
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

private:
    void run();
    // The child's line, or nothing when it printed none within the time limit.
    std::optional<std::string> readLine(int fd) const;

    std::filesystem::path verdictFile_;
    std::vector<std::string> environment_;  // the child's
    std::vector<std::string> arguments_;
    std::mutex mutex_;
    std::condition_variable abandon_;
    bool abandoned_ = false;  // the run is ending: whatever the probe says is not waited for
    pid_t child_ = -1;        // started and not yet reaped
    std::thread thread_;
};

}  // namespace pc
