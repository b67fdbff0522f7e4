// The page's factory in a native build: the programs run in a browser only from the web
// build.
#include "common/backends.hpp"

namespace pc {

std::unique_ptr<Host> makeWebHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "not a web build";
    return nullptr;
}

}  // namespace pc
