/*
 * Carries out one DOS command line: the first word, in either case, picks the command and the rest
 * is its argument. Making a directory on the drive is the one command it knows.
 */
#include "platform/drive.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/errors.hpp"
#include "platform/text_screen.hpp"

namespace pc {

void CommandProcessor::run(std::string_view commandLine) {
    if (!available_) throw DeviceError("File not found");
    std::string line(commandLine);
    const auto start = line.find_first_not_of(' ');
    // A line of nothing but spaces does nothing and prints nothing.
    if (start == std::string::npos) return;
    line = line.substr(start);
    const auto end = line.find(' ');
    std::string verb = line.substr(0, end);
    std::transform(verb.begin(), verb.end(), verb.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // For " MD  My Dir " the verb is "md" and the argument "My Dir": its case and inner spaces
    // stay.
    std::string argument = end == std::string::npos ? "" : line.substr(end);
    const auto argStart = argument.find_first_not_of(' ');
    argument = argStart == std::string::npos ? "" : argument.substr(argStart);
    while (!argument.empty() && argument.back() == ' ') argument.pop_back();

    // The processor's messages go to the screen on lines of their own, as a DOS prompt's would.
    if (verb == "md" || verb == "mkdir") {
        if (argument.empty()) {
            screen_.writeLine("Required parameter missing");
        } else if (!drive_.makeDirectory(argument)) {
            // A bad path, a name already taken and a host failure all end here.
            screen_.writeLine("Unable to create directory");
        }
        return;
    }
    screen_.writeLine("Bad command or file name");
}

}  // namespace pc
