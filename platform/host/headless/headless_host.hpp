#pragma once
// The headless host as the launcher runs it: the script player with the run recorder
// watching it, input from a script and output to files, in virtual time.
#include <filesystem>
#include <string>

#include "run_recorder.hpp"
#include "script_player.hpp"

namespace pc {

namespace detail {
// Built before the script player that watches through it.
struct RecorderOwner {
    RunRecorder recorder_;
};
}  // namespace detail

class HeadlessHost : private detail::RecorderOwner, public ScriptPlayer {
public:
    // `clockStart_s` is the time of day at the start of the run, in seconds since midnight.
    // With `keepsPrintout`, LPT1 prints to lpt1.bin in `outDir` from attach() on.
    HeadlessHost(script::ParseResult script, std::filesystem::path outDir, long clockStart_s,
                 bool keepsPrintout = false)
        : RecorderOwner{RunRecorder(std::move(outDir), keepsPrintout)},
          ScriptPlayer(std::move(script), clockStart_s, &recorder_) {}

    // What writes the run's files: its sound as a WAV file (asked before attach()), a
    // snapshot taken now.
    RunRecorder& recorder() { return recorder_; }
};

}  // namespace pc
