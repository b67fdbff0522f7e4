/*
 * Turns the events of a scripted run into files in the output folder. Sound events go to the log
 * and, when one was asked for, to the recording; snaps are dumped from the console as they come. A
 * note is held in sounding_ until the next tone, off or the run's end gives its length. Write
 * failures don't stop the run: the first is kept for writeFailure(). recordSound() comes before
 * attached(), and finished() comes last because it commits the log.
 */
#include "run_recorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "common/file_printer.hpp"
#include "common/picture.hpp"
#include "common/shown_argument.hpp"
#include "common/text_lines.hpp"
#include "picture_files/png_file.hpp"
#include "platform/console.hpp"
#include "run_files.hpp"

namespace pc {

namespace fs = std::filesystem;

// Later failures are dropped, so the order of the writes decides which one is reported.
void RunRecorder::noteWriteFailure(const std::string& what) {
    if (!firstWriteFailure_) firstWriteFailure_ = what;
}

void RunRecorder::noteWriteFailure(const fs::path& path, const std::string& why) {
    noteWriteFailure(shownArgument(path.string()) + ": " + why);
}

OutputFile RunRecorder::ownFile(const std::string& name) const { return OutputFile(folderFd_, name, outDir_ / name); }

// A failed write skips the commit, and either failure is noted with the file's own reason.
void RunRecorder::writeFile(const std::string& name, const std::string& bytes) {
    OutputFile out = ownFile(name);
    if (!out.write(bytes) || !out.commit()) noteWriteFailure(out.path(), out.why());
}

void RunRecorder::logSound(const std::string& line) {
    if (!soundLog_.write(line)) noteWriteFailure(soundLog_.path(), soundLog_.why());
}

RunRecorder::RunRecorder(fs::path outDir, bool keepsPrintout)
    : outDir_(std::move(outDir)), keepsPrintout_(keepsPrintout) {
    // The folder is the user's, reached as named; what is in it is the run's own.
    folderFd_ = ::open(outDir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) noteWriteFailure(outDir_, systemWords(errno));
    // Assigned here rather than in the initializer list because ownFile() needs folderFd_ opened
    // first.
    soundLog_ = ownFile(std::string(run_files::soundLog));
    if (!soundLog_.ok()) noteWriteFailure(soundLog_.path(), soundLog_.why());
}

RunRecorder::~RunRecorder() {
    if (folderFd_ >= 0) ::close(folderFd_);
}

// refusedOutputs checks these names before the run starts, so a new output file must be added here
// too. A snap's mode isn't known yet, so each snap counts with all five extensions: one snap and a
// printout give 3 + 5 + 5 = 13 names.
std::vector<std::string> RunRecorder::namesWritten(const std::vector<std::string_view>& snapNames, bool keepsPrintout) {
    std::vector<std::string> names = {std::string(run_files::soundLog), std::string(run_files::exitText)};
    if (keepsPrintout) names.emplace_back(run_files::printout);
    const auto addSnap = [&names](std::string_view snap) {
        for (const std::string_view extension : run_files::snapExtensions)
            names.push_back(std::string(snap) + std::string(extension));
    };
    addSnap(run_files::finalSnap);
    for (const std::string_view snap : snapNames) addSnap(snap);
    return names;
}

bool RunRecorder::recordSound(const fs::path& path, std::string& why) {
    recording_ = std::make_unique<SoundRecording>(path);
    recordingPath_ = path;
    if (recording_->isOpen()) return true;
    why = recording_->why();
    // Dropped so that the later tests of recording_ see no recording.
    recording_.reset();
    return false;
}

void RunRecorder::attached(Console& console) {
    if (recording_) recording_->attach(console.speaker);
    if (keepsPrintout_) {
        // The printout counts among the run's outputs; one that cannot be made leaves LPT1
        // with no printer.
        try {
            // The callback holds this recorder, so the recorder must outlive the printer's use of
            // it.
            console.printer.setSink(
                std::make_unique<FilePrinter>(ownFile(std::string(run_files::printout)),
                                              [this](const std::string& what) { noteWriteFailure(what); }));
        } catch (const DeviceError&) {
        }
    }
}

void RunRecorder::heard(const SpeakerEvent& event) {
    if (recording_) recording_->apply(event);
    switch (event.kind) {
        case SpeakerEvent::Kind::tone: logTone(event.step, event.hz, true); break;
        case SpeakerEvent::Kind::off: logTone(event.step, 0, false); break;
        // A bell is logged at once and leaves an open note alone, so it can precede a note that
        // began earlier: tone at 100, bell at 120, off at 150 gives "120 bell", then "100 50 440"
        // for 440 Hz.
        case SpeakerEvent::Kind::bell: logSound(std::to_string(event.step) + " bell\n"); break;
    }
}

// Closes the open entry at `step`, then opens a new one if `starts`. Tones of 440 at step 100 and
// 880 at 130, then off at 150, give "100 30 440" and "130 20 880". An off with nothing open writes
// nothing.
void RunRecorder::logTone(std::uint64_t step, int hz, bool starts) {
    if (sounding_) {
        // A line for every note of every tune: put together in place, not through strings
        // or a format.
        char line[64];
        // The longest line fits in 64: two 64-bit numbers of up to 20 digits, an int of up to 11
        // characters and three separators make 54.
        std::size_t length = 0;
        const auto put = [&](auto number, char after) {
            char digits[24];
            const std::size_t count =
                static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
            std::memcpy(line + length, digits, count);
            length += count;
            line[length++] = after;
        };
        put(sounding_->first, ' ');
        put(step - sounding_->first, ' ');
        put(sounding_->second, '\n');
        logSound(std::string(line, length));
        sounding_.reset();
    }
    if (starts) sounding_ = std::make_pair(step, hz);
}

void RunRecorder::stepDue(Speaker& speaker) {
    // Just one branch may run, since the recording runs the speaker's step itself; doing both
    // would step twice.
    if (recording_) {
        recording_->runStep();
    } else {
        speaker.runStep();
    }
}

void RunRecorder::snapped(Console& console, const std::string& name) {
    if (console.mode() == DisplayMode::text80x25) {
        std::string text, hex;
        constexpr const char* digits = "0123456789ABCDEF";
        for (int row = 1; row <= TextScreen::rows; ++row) {
            text += textRowUtf8(console.text, row);
            for (int column = 1; column <= TextScreen::columns; ++column) {
                const auto attr = console.text.cellAt(row, column).attr;
                // Two hex digits a cell, high half first: 0x1F becomes "1F".
                hex += digits[(attr >> 4) & 0xF];
                hex += digits[attr & 0xF];
            }
            text += '\n';
            hex += '\n';
        }
        writeFile(name + ".txt", text);
        writeFile(name + ".attr", hex);
        writeScreenPicture(name + ".png", renderText(console.text));
    } else {
        const auto& pixels = console.graphics.pixels();
        writeFile(name + ".idx", std::string(pixels.begin(), pixels.end()));
        std::string pal;
        // Three raw bytes an entry without a header, so entry 5 starts at byte 15.
        for (const PaletteEntry& e : console.graphics.palette()) {
            pal += static_cast<char>(e.red);
            pal += static_cast<char>(e.green);
            pal += static_cast<char>(e.blue);
        }
        writeFile(name + ".pal", pal);
        // The mouse goes to the picture alone; .idx holds just the screen's pixels.
        writeScreenPicture(name + ".png", renderGraphics(console.graphics, &console.mouse));
    }
}

void RunRecorder::writeScreenPicture(const std::string& name, const Picture& picture) {
    // A build without PNG files leaves the picture out of each snapshot; the dumps beside it
    // hold the same screen.
    if (!pngWritable()) return;
    std::string why;
    if (!writePng(ownFile(name), picture, &why)) noteWriteFailure(outDir_ / name, why);
}

void RunRecorder::finished(Console& console, const ProgramEnd& how) {
    // Closes a note still sounding, which must happen before the commit: one begun at step 900 in
    // a run of 1000 steps is logged with length 100.
    logTone(console.speaker.stepCount(), 0, false);
    if (!soundLog_.commit()) noteWriteFailure(soundLog_.path(), soundLog_.why());
    if (recording_ && !recording_->finish()) noteWriteFailure(recordingPath_, recording_->why());
    snapped(console, std::string(run_files::finalSnap));
    writeFile(std::string(run_files::exitText), how.reason == ProgramEnd::Reason::scriptUsedUp
                                                    ? "script\n"
                                                    : "program " + std::to_string(how.status) + "\n");
}

}  // namespace pc
