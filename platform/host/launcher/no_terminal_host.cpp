// The terminal's factory in the web build: a page has no terminal, and the page's host is
// always there first.
#include "common/backends.hpp"

namespace pc {

std::unique_ptr<Host> makeTerminalHost(const HostOptions&, const ProgramInfo&, std::string& whyNot) {
    whyNot = "a web build plays in its page, not in a terminal";
    return nullptr;
}

}  // namespace pc
