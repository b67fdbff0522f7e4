/*
 * Builds the host that plays in the terminal the program was started from, or returns null with
 * the reason in `whyNot`; the checks only read, so a refusal leaves the terminal as it was.
 */
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/host_entry.hpp"
#include "private/terminal_host.hpp"
#include "sound/speaker_output.hpp"

namespace pc {

namespace {

std::unique_ptr<Host> makeTerminalHost(const HostStart& start, std::string& whyNot) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        whyNot = "standard input and output are not a terminal";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    const TerminalCapabilities terminal = readTerminalCapabilities(term, std::getenv("COLORTERM"), start.info.title);
    // An entry without `cup` stops here, with none of its other capabilities read.
    if (!terminal.cursorAddressing) {
        whyNot = "this terminal (TERM=" + std::string(term ? term : "") + ") cannot place the cursor";
        return nullptr;
    }
    // Only tests that they can be read: TerminalModes::enter() reads them again to put back later.
    termios settings{};
    if (tcgetattr(STDIN_FILENO, &settings) != 0) {
        whyNot = "the terminal's settings cannot be read";
        return nullptr;
    }
    // Past the last refusal, and before attach() makes the SpeakerOutput.
    nameSpeakerSound(start.info.title);
    // --speak is in the window's table, which lists it for both.
    return std::make_unique<TerminalHost>(start.console, STDIN_FILENO, STDOUT_FILENO, terminal, start.info,
                                          start.given.has("--speak"));
}

}  // namespace

HostParts terminalHostParts() { return {.make = makeTerminalHost}; }

}  // namespace pc
