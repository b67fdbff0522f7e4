// The window's factory in a build without SDL2: there is never a window, and the reason says
// why, so the launcher turns to the terminal or says there is nowhere to play.
#include "common/backends.hpp"

namespace pc {

std::unique_ptr<Host> makeWindowHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "this build has no window (it was built without SDL2)";
    return nullptr;
}

// With no window there is no renderer to probe, and the window never starts the probe.
int probeWindowRenderer() { return 1; }

}  // namespace pc
