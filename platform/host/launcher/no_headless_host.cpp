// The headless host's factory in the web build: a page starts its program with no command
// line, so --headless never reaches it; the native build's headless runs are the recorder.
#include "common/backends.hpp"

namespace pc {

std::unique_ptr<Host> makeHeadlessHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "this web build has no headless host (the native build has)";
    return nullptr;
}

}  // namespace pc
