#pragma once
// The run recorder: what a scripted run shows, written to files in its output folder. Each
// snap as NAME.txt, NAME.attr and NAME.png (text mode) or NAME.idx, NAME.pal and NAME.png
// (graphics), the sound log (sound.log: "START LENGTH HZ" an entry, "STEP bell"), at the end
// the screen as final.* and exit.txt ("script" or "program STATUS"), and on request the
// sound as a WAV file and LPT1 as lpt1.bin. The files in the output folder are the run's own
// (run_files.hpp): each is made in the folder the recorder opened at its start, takes the
// place of a plain file of its name only, and is never written through a link, a FIFO or a
// device of that name (the write fails instead).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/output_file.hpp"
#include "run_observer.hpp"
#include "sound/sound_recording.hpp"

namespace pc {

struct Picture;

class RunRecorder : public RunObserver {
public:
    // With `keepsPrintout`, LPT1 prints to lpt1.bin in `outDir` from attached() on.
    explicit RunRecorder(std::filesystem::path outDir, bool keepsPrintout = false);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Every name a run writes in its output folder with these snaps: its own files and each
    // snap's (drive C's folder aside).
    static std::vector<std::string> namesWritten(const std::vector<std::string_view>& snapNames, bool keepsPrintout);

    // Also writes the run's sound to `path` as a WAV file. Call before attached(); false,
    // with the reason in `why`, when the file cannot be created.
    bool recordSound(const std::filesystem::path& path, std::string& why);

    // Hooks the printout and the recording into a freshly built console.
    void attached(Console& console) override;
    void heard(const SpeakerEvent& event) override;
    void stepDue(Speaker& speaker) override;
    // Writes the screen of the current mode to DIR/NAME.*.
    void snapped(Console& console, const std::string& name) override;
    // Ends the sound log and the recording, writes final.* and exit.txt.
    void finished(Console& console, const ProgramEnd& how) override;

    // The first output file that could not be written, and why ("PATH: WHY"); the run goes
    // on without it.
    std::optional<std::string> writeFailure() const override { return firstWriteFailure_; }

private:
    void noteWriteFailure(const std::string& what);
    void noteWriteFailure(const std::filesystem::path& path, const std::string& why);
    void logTone(std::uint64_t step, int hz, bool starts);
    // The file `name` of the output folder, opened to be written as the run's own.
    OutputFile ownFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes);
    void logSound(const std::string& line);
    void writeScreenPicture(const std::string& name, const Picture& picture);

    std::filesystem::path outDir_;
    int folderFd_ = -1;  // the output folder as it was at the start
    bool keepsPrintout_;
    std::filesystem::path recordingPath_;
    OutputFile soundLog_;
    std::optional<std::string> firstWriteFailure_;
    std::optional<std::pair<std::uint64_t, int>> sounding_;  // start step and hz of the open entry
    std::unique_ptr<SoundRecording> recording_;
};

}  // namespace pc
