#include "snarlgate.hpp"

#include "page_flow.hpp"
#include "pointer.hpp"
#include "state.hpp"

#include <utility>

extern const std::string_view snarlgateBankText;

namespace snarlgate {

void run(pc::Console& console) { runOnBank(console, snarlgateBankText); }

namespace {

void startQuiz(pc::Console& console) {
    // Nothing can be clicked without a pointer driver, so say so while the text screen
    // found at start still shows, and stop.
    if (!pointerPresent(console.mouse) || pointerReset(console.mouse) == 0) {
        console.printLine("Mousedriver not installed.");
        console.end();
    }
    console.setMode(pc::DisplayMode::graphics320x200);  // cleared to colour 0
}

}  // namespace

void runOnBank(pc::Console& console, std::string_view bankText) {
    startQuiz(console);
    SnarlgateState s(console, bankText);
    runPageFlow(s);
}

void runOnBank(pc::Console& console, TextBank bank, BankShape shape) {
    startQuiz(console);
    SnarlgateState s(console, std::move(bank), shape);
    runPageFlow(s);
}

}  // namespace snarlgate
