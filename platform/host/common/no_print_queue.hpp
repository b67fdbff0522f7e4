#pragma once
// LPT1 goes to the user's default print queue and there is nothing to print on: no print
// service answers (none runs, or no printing library, or a build without print queues), or it
// has no default destination. To the program a printer that is not there ("Device timeout");
// to the host the sign that the printout may go to a file instead (print/printout_fallback.hpp).
// A queue that is there and fails (stopped, refusing the job, a spool that stops answering)
// throws a plain DeviceError.
#include "platform/errors.hpp"

namespace pc {

class NoPrintQueue : public DeviceError {
public:
    NoPrintQueue() : DeviceError("Device timeout") {}
};

}  // namespace pc
