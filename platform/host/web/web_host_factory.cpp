/*
 * Makes the web host for a run, or gives the reason there is none.
 */
#include "common/host_entry.hpp"
#include "private/page_bridge.hpp"
#include "private/web_host.hpp"

namespace pc {

namespace {

std::unique_ptr<Host> makeWebHost(const HostStart& start, std::string& whyNot) {
    // Without a canvas the result is null and whyNot is set; otherwise whyNot stays untouched.
    if (!pageHasCanvas()) {
        whyNot = "not in a web page";
        return nullptr;
    }
    return std::make_unique<WebHost>(start.info, start.console.mute);
}

}  // namespace

HostParts webHostParts() { return {.make = makeWebHost, .earlyEnd = pageRunRefused}; }

}  // namespace pc
