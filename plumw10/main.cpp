#include "platform/launcher.hpp"
#include "plumwick.hpp"

int main(int argc, char** argv) {
    return pc::runProgram(argc, argv, {"plumw10", "Plumwick", "1.0", true}, plumwick::run);
}
