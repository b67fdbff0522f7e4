#include "platform/launcher.hpp"
#include "snarlgate.hpp"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {.command = "snarlgt",
                                           .title = "Snarlgate",
                                           .version = "1.0",
                                           .textTerminal = false,
                                           .sound = false,
                                           .printer = false,
                                           .driveC = false,
                                           .timeOfDay = false},
                           snarlgate::run);
}
