#include "platform/launcher.hpp"
#include "program_icon.hpp"
#include "snarlgate.hpp"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {"snarlgt", "Snarlgate", PCQUIZ_VERSION, false, programIcon}, snarlgate::run);
}
