#include "common/backends.hpp"
#include "private/page_bridge.hpp"
#include "private/web_host.hpp"

namespace pc {

std::unique_ptr<Host> makeWebHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot) {
    if (!pageHasCanvas()) {
        whyNot = "not in a web page";
        return nullptr;
    }
    return std::make_unique<WebHost>(info, options.mute);
}

}  // namespace pc
