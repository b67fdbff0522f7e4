#pragma once
// The headless host as the launcher runs it: the scripted host with the run recorder
// watching it, input from a script and output to files, in virtual time.
#include <filesystem>
#include <string>

#include "run_recorder.hpp"
#include "scripted_host.hpp"

namespace pc {

namespace detail {
// Built before the scripted host that watches through it.
struct RecorderOwner {
    RunRecorder recorder_;
};
}  // namespace detail

class HeadlessHost : private detail::RecorderOwner, public ScriptedHost {
public:
    // `clockStart_s` is the time of day at the start of the run, in seconds since midnight.
    // With `keepsPrintout`, LPT1 prints to lpt1.bin in `outDir` from attach() on.
    HeadlessHost(script::ParseResult script, std::filesystem::path outDir, long clockStart_s,
                 bool keepsPrintout = false)
        : RecorderOwner{RunRecorder(std::move(outDir), keepsPrintout)},
          ScriptedHost(std::move(script), clockStart_s, &recorder_) {}

    // What writes the run's files: its sound as a WAV file (asked before attach()), a
    // snapshot taken now.
    RunRecorder& recorder() { return recorder_; }
};

}  // namespace pc
