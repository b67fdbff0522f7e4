#include "../backends.hpp"

namespace pc {

std::unique_ptr<Host> makeTerminalHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "no terminal backend is built in";
    return nullptr;
}

}  // namespace pc
