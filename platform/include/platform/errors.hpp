#pragma once
// The ways a run can stop short, as the machine would report them.
#include <stdexcept>
#include <string>

namespace pc {

// A failure a device reports ("Device timeout", "Path not found", ...). The text is the
// machine's own; the program decides what to show.
class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const std::string& machineText) : std::runtime_error(machineText) {}
};

// A condition the program's fixed data rules out ("Out of DATA", "Illegal function call").
// It ends the run through the console's fatal path. `place` names where it happened.
class FatalError : public std::runtime_error {
public:
    FatalError(const std::string& machineText, std::string place)
        : std::runtime_error(machineText), place_(std::move(place)) {}
    const std::string& place() const { return place_; }

private:
    std::string place_;
};

// Thrown to end the program: unwinds every page and wait back to the launcher.
struct ProgramEnd {
    enum class Reason { program, breakKey, scriptUsedUp, hostClosed };
    Reason reason = Reason::program;
    int status = 0;
    // The host was told to end by this signal (hostClosed): once the host is put back, the
    // run dies by it, so whoever started the program sees it killed, not ended.
    int signal = 0;
};

}  // namespace pc
