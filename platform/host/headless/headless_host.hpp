#pragma once
// The headless host: input from a script, output to files, in virtual time. Time passes
// while the program waits on the speaker and while it draws on the graphics screen; polls
// cost nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sound/sound_recording.hpp"
#include "platform/host.hpp"
#include "platform/output_file.hpp"
#include "platform/speaker.hpp"
#include "script.hpp"

namespace pc {

struct Picture;

class HeadlessHost : public Host, private SpeakerListener {
public:
    // `clockStart` is the time of day at the start of the run, in seconds since midnight.
    // With `keepsPrintout`, LPT1 prints to lpt1.bin in `outDir` from attach() on.
    HeadlessHost(script::ParseResult script, std::filesystem::path outDir, long clockStart,
                 bool keepsPrintout = false);

    // Also writes the run's sound to `path` as a WAV file. Call before attach(); false, with
    // the reason in `why`, when the file cannot be created.
    bool recordSound(const std::filesystem::path& path, std::string& why);

    // Hooks the host's outputs into a freshly built console (sound log, recording, printout).
    void attach(Console& console) override;

    void inputQuery(Console& console, InputQueryKind kind) override;
    void speakerWait(Console& console) override;
    void drawingTime(Console& console, double time_us) override;
    double secondsSinceMidnight() override;
    void finish(Console& console, const ProgramEnd& how) override;

    // Writes the screen of the current mode to DIR/NAME.*.
    void snapshot(Console& console, const std::string& name);

    // The first output file that could not be written, and why ("PATH: WHY"); the run goes
    // on without it.
    std::optional<std::string> writeFailure() const override { return firstWriteFailure_; }
    // Notes a file of the run that could not be written ("PATH: WHY").
    void noteWriteFailure(const std::string& what);
    void noteWriteFailure(const std::filesystem::path& path, const std::string& why);

private:
    // The sound log's lines and the recording's sound.
    void heard(const SpeakerEvent& event) override;
    void perform(Console& console, const script::Command& command);
    void logTone(std::uint64_t step, int hz, bool starts);
    // Virtual time moves on by one step of the speaker's clock.
    void runStep(Speaker& speaker);
    // Virtual time moves on by `units`; the speaker's clock runs the steps it passes.
    void passTime(Speaker& speaker, std::int64_t units);
    // The run's time in units (see headless_host.cpp) since it started.
    std::int64_t runTime(const Speaker& speaker) const;
    // A hold's part of an input query; false when no hold is down.
    bool serveHold(Console& console);

    std::vector<script::Line> lines_;
    std::size_t next_ = 0;
    std::filesystem::path outDir_;
    long clockStart_;
    bool keepsPrintout_;
    bool releasePending_ = false;
    std::uint64_t clickReads_ = 0;  // the mouse's read count when the click pressed
    void completeRelease(Console& console);
    int idleLeft_ = 0;
    std::int64_t sinceStep_ = 0;      // time passed since the clock's last step, in units
    std::int64_t lastQueryTime_ = 0;  // the run's time at the previous input query
    bool holdDown_ = false;
    std::int64_t holdEnds_ = 0;       // the run's time at which the hold's button comes up
    std::uint8_t locks_ = 0;
    void writeFile(const std::filesystem::path& path, const std::string& bytes);
    void logSound(const std::string& line);
    void writeScreenPicture(const std::filesystem::path& path, const Picture& picture);
    std::filesystem::path recordingPath_;
    OutputFile soundLog_;
    std::optional<std::string> firstWriteFailure_;
    std::optional<std::pair<std::uint64_t, int>> sounding_;  // start step and hz of the open entry
    Console* console_ = nullptr;
    std::unique_ptr<SoundRecording> recording_;
};

}  // namespace pc
