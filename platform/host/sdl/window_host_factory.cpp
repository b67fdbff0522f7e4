#include "../backends.hpp"

namespace pc {

// The window comes with its own backend; until then there is none to open.
std::unique_ptr<Host> makeWindowHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "no window backend is built in";
    return nullptr;
}

}  // namespace pc
