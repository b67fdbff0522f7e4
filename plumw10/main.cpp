#include "platform/launcher.hpp"
#include "plumwick.hpp"
#include "program_icon.hpp"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {"plumw10", "Plumwick", PCQUIZ_VERSION, true, programIcon, PCQUIZ_DESKTOP_ID},
                          plumwick::run);
}
