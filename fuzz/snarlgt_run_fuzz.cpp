// A whole run of Snarlgate from fuzzed script bytes: any script ends the run with status 0
// (the program or the script ended it) or 2 (a malformed script), never anything else.
#include <cstdlib>

#include "run_from_script.hpp"
#include "snarlgate.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int status = fuzzrun::runFromScript(data, size, {"snarlgt", "Snarlgate", "fuzz", false}, snarlgate::run);
    if (status != 0 && status != 2) std::abort();
    return 0;
}
