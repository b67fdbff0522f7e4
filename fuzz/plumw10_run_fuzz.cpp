// A whole run of Plumwick from fuzzed script bytes: any script ends the run with status 0
// (the program or the script ended it) or 2 (a malformed script), never anything else.
#include <cstdlib>

#include "plumwick.hpp"
#include "run_from_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int status = fuzzrun::runFromScript(data, size, {"plumw10", "Plumwick", "fuzz", true}, plumwick::run);
    if (status != 0 && status != 2) std::abort();
    return 0;
}
