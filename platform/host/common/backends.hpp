#pragma once
// The hosts the launcher can pick. Each returns nothing, with the reason in `whyNot`, when it
// cannot run here (no display, no terminal) or, for the scripted host, when its script or its
// output cannot be used (a usage error).
#include <memory>
#include <string>

#include "host_options.hpp"
#include "platform/host.hpp"
#include "platform/program_info.hpp"

namespace pc {

std::unique_ptr<Host> makeWindowHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);
std::unique_ptr<Host> makeTerminalHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);
// The browser host of the web build: only in a page with its canvas.
std::unique_ptr<Host> makeWebHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);
// The scripted host of --headless: the script read and checked, the output folder made, the
// sound file (--wav) created.
std::unique_ptr<Host> makeHeadlessHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);

// Set in the environment of the child process that the window starts to see whether OpenGL
// is drawn by a graphics card; the launcher then runs only probeWindowRenderer.
constexpr const char* rendererProbeVariable = "PCQUIZ_RENDERER_PROBE";
// The probe's whole run: SDL's OpenGL renderer made on a hidden window and its GL renderer's
// name printed on one line. Returns (or ends the process with) its exit status; a build
// without a window prints nothing.
int probeWindowRenderer();

}  // namespace pc
