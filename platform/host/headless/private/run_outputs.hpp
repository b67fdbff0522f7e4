#pragma once
// What a scripted run is about to write, checked before it writes anything.
#include <string>

#include "common/host_options.hpp"
#include "headless/script.hpp"
#include "headless_options.hpp"
#include "platform/program_info.hpp"

namespace pc {

// Why the run must not start, as one line; empty when it may. Each name the run writes in
// its output folder (run_files.hpp, each snap's files) is free or a plain file, drive C's
// folder there free or a real folder: anything else at such a name (a link, a FIFO, a
// device) was put there by someone else and is neither followed nor removed. And no output
// (--wav, --lpt1 FILE, the run's own files) is the script or another output, which it
// would write over; a character device such as a terminal or /dev/null holds nothing to
// lose, so any of them may share one.
std::string refusedOutputs(const HeadlessOptions& run, const HostOptions& console, const ProgramInfo& info,
                           const script::Script& script);

}  // namespace pc
