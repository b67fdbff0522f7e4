#include "snarlgate.hpp"

#include "page_flow.hpp"
#include "pointer.hpp"
#include "state.hpp"

extern const std::string_view snarlgateBankText;

namespace snarlgate {

void run(pc::Console& console) { runOnBank(console, snarlgateBankText); }

void runOnBank(pc::Console& console, std::string_view bankText) {
    // Nothing can be clicked without a pointer driver, so say so while the text screen
    // found at start still shows, and stop.
    if (!pointerPresent(console.mouse) || pointerReset(console.mouse) == 0) {
        console.printLine("Mousedriver not installed.");
        console.end();
    }
    console.setMode(pc::DisplayMode::graphics320x200);  // cleared to colour 0
    SnarlgateState s(console, bankText);
    runPageFlow(s);
}

}  // namespace snarlgate
