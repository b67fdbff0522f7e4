/*
 * Describes the program to the launcher and hands it two functions from the quiz: settleBank, to
 * be called before the run, and runGiven as the run itself.
 */
#include "bank_options.hpp"
#include "platform/launcher.hpp"
#include "program_icon.hpp"
#include "snarlgate.hpp"

// What the launcher returns becomes the exit status of the process, unchanged.
int main(int argc, char** argv) {
    return pc::runProgram(argc, argv,
                          {.command = "snarlgt",
                           .title = "Snarlgate",
                           .version = PCQUIZ_VERSION,
                           .textTerminal = false,
                           .icon = programIcon,
                           .desktopId = PCQUIZ_DESKTOP_ID,
                           .sound = false,
                           .printer = false,
                           .driveC = false,
                           .timeOfDay = false,
                           .options = snarlgate::bankOptions(),
                           .beforeRun = snarlgate::settleBank},
                          snarlgate::runGiven);
}
