#pragma once
// The console host's command-line options (the program proper reads none).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shown_argument.hpp"

namespace pc {

struct ProgramInfo;

// How the window scales the screen's picture. sharp: whole multiples, then smoothed down to
// 4:3; nearest: straight to 4:3 with repeated pixels; integer: the same whole multiple both
// ways, the screen's own aspect, black bars around.
enum class Scaling { sharp, nearest, integer };

// How the window draws: SDL's software renderer (the default: without a graphics card an
// OpenGL renderer is a software rasteriser that costs more to start and to hold), or OpenGL.
enum class Renderer { software, opengl };

struct HostOptions {
    std::optional<std::string> headlessScript;  // path, or "-" for standard input
    std::optional<std::filesystem::path> outDir;
    std::optional<std::filesystem::path> wav;  // the headless run's sound as a WAV file
    bool noMouse = false;
    std::optional<std::filesystem::path> driveC;
    std::optional<std::string> lpt1;
    bool mute = false;
    std::optional<long> clockSeconds;  // time of day at start
    bool terminal = false;
    bool window = false;
    Scaling scaling = Scaling::sharp;
    std::optional<Renderer> renderer;  // none: the software renderer, unless SDL_RENDER_DRIVER says
    bool fullscreen = false;           // this run full screen / in a window, whatever the last one did
    bool windowed = false;
    bool help = false;
    bool version = false;
};

// --lpt1 names a print queue with this in front ("cups:NAME", or "cups:" alone for the
// default); anything else is a file.
constexpr std::string_view printQueuePrefix = "cups:";

struct OptionsResult {
    HostOptions options;
    std::string error;  // empty when the command line is good
};

OptionsResult parseHostOptions(const std::vector<std::string>& args);

// "HH:MM:SS" as seconds since midnight; empty for anything else.
std::optional<long> parseClock(const std::string& text);

// The options a program can use, for --help.
std::string hostOptionsHelp(const ProgramInfo& info);

// Why `options` ask for something the program has no use for (a terminal, a printer, drive C
// for a program without them); empty when they do not.
std::string refusedOption(const HostOptions& options, const ProgramInfo& info);

}  // namespace pc
