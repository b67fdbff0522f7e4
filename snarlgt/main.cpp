#include "platform/launcher.hpp"
#include "snarlgate.hpp"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {"snarlgt", "Snarlgate", "1.0", false}, snarlgate::run);
}
