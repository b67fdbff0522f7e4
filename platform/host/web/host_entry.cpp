// The page's entry in the list of hosts of the web build: tried first and alone, as a page
// starts its program with no command line; it takes no options of its own.
#include "common/host_entry.hpp"

namespace pc {

HostEntry webHostEntry(HostParts parts) {
    return {
        .aloneSaying = "plays in its page",
        .unbuilt = "not a web build",
        .parts = parts,
    };
}

}  // namespace pc
