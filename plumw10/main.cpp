/*
 * Hands the program's details, bank options and settleBank hook to the platform launcher, whose
 * result becomes the exit status.
 */
#include "bank_options.hpp"
#include "platform/launcher.hpp"
#include "program_icon.hpp"

int main(int argc, char** argv) {
    pc::ProgramInfo info{"plumw10", "Plumwick", PCQUIZ_VERSION, true, programIcon, PCQUIZ_DESKTOP_ID};
    info.options = plumwick::bankOptions();
    info.beforeRun = plumwick::settleBank;
    return pc::runProgram(argc, argv, info, plumwick::runGiven);
}
