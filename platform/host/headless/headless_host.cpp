#include "headless_host.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>

#include "common/file_printer.hpp"
#include "common/png_file.hpp"
#include "common/text_lines.hpp"
#include "platform/code_page_437.hpp"
#include "platform/console.hpp"
#include "common/picture.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

// The longest a run's leftover sound is played out at its end: an hour of steps.
constexpr std::uint64_t playOutLimit_steps = static_cast<std::uint64_t>(stepClock_hz * 3600);

// The run's time is counted in millionths of a tick of the machine's 1193180 Hz timer: a
// step of the speaker's clock (2048 ticks), a millisecond and every drawing cost (whole
// quarters of a microsecond) are whole numbers of these, so the clock stays exact however
// the three mix.
constexpr std::int64_t unitsPerSecond = 1'193'180'000'000;
constexpr std::int64_t unitsPerStep = 2048'000'000;
constexpr std::int64_t unitsPerMillisecond = unitsPerSecond / 1000;
constexpr std::int64_t unitsPerQuarterMicrosecond = unitsPerSecond / 4'000'000;
// A query that finds the clock where the previous one left it, while a hold is down, moves
// it on by this much, so that a hold over a page that draws nothing still ends.
constexpr std::int64_t heldQuery_units = unitsPerMillisecond;

}  // namespace

void HeadlessHost::noteWriteFailure(const std::string& what) {
    if (!firstWriteFailure_) firstWriteFailure_ = what;
}

void HeadlessHost::noteWriteFailure(const fs::path& path, const std::string& why) {
    noteWriteFailure(path.string() + ": " + why);
}

void HeadlessHost::writeFile(const fs::path& path, const std::string& bytes) {
    OutputFile out(path);
    if (!out.write(bytes) || !out.commit()) noteWriteFailure(path, out.why());
}

void HeadlessHost::logSound(const std::string& line) {
    if (!soundLog_.write(line)) noteWriteFailure(soundLog_.path(), soundLog_.why());
}

HeadlessHost::HeadlessHost(script::ParseResult script, fs::path outDir, long clockStart, bool keepsPrintout)
    : lines_(std::move(script.lines)), outDir_(std::move(outDir)), clockStart_(clockStart),
      keepsPrintout_(keepsPrintout) {
    soundLog_ = OutputFile(outDir_ / "sound.log");
    if (!soundLog_.ok()) noteWriteFailure(soundLog_.path(), soundLog_.why());
}

bool HeadlessHost::recordSound(const fs::path& path, std::string& why) {
    recording_ = std::make_unique<SoundRecording>(path);
    recordingPath_ = path;
    if (recording_->isOpen()) return true;
    why = recording_->why();
    recording_.reset();
    return false;
}

void HeadlessHost::attach(Console& console) {
    console_ = &console;
    if (recording_) recording_->attach(console.speaker);
    if (keepsPrintout_) {
        // The printout counts among the run's outputs; one that cannot be made leaves LPT1
        // with no printer.
        try {
            console.printer.setSink(std::make_unique<FilePrinter>(
                outDir_ / "lpt1.bin", [this](const std::string& what) { noteWriteFailure(what); }));
        } catch (const DeviceError&) {
        }
    }
    console.speaker.setListener(this);
}

void HeadlessHost::heard(const SpeakerEvent& event) {
    if (recording_) recording_->apply(event);
    switch (event.kind) {
        case SpeakerEvent::Kind::tone: logTone(event.step, event.hz, true); break;
        case SpeakerEvent::Kind::off: logTone(event.step, 0, false); break;
        case SpeakerEvent::Kind::bell: logSound(std::to_string(event.step) + " bell\n"); break;
    }
}

void HeadlessHost::logTone(std::uint64_t step, int hz, bool starts) {
    if (sounding_) {
        // A line for every note of every tune: put together in place, not through strings
        // or a format.
        char line[64];
        std::size_t length = 0;
        const auto put = [&](auto number, char after) {
            char digits[24];
            const std::size_t count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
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

void HeadlessHost::completeRelease(Console& console) {
    if (!releasePending_) return;
    releasePending_ = false;
    console.mouse.hostButton(MouseButton::left, false);
}

std::int64_t HeadlessHost::runTime(const Speaker& speaker) const {
    return static_cast<std::int64_t>(speaker.stepCount()) * unitsPerStep + sinceStep_;
}

void HeadlessHost::passTime(Speaker& speaker, std::int64_t units) {
    sinceStep_ += units;
    while (sinceStep_ >= unitsPerStep) {
        sinceStep_ -= unitsPerStep;
        runStep(speaker);
    }
}

void HeadlessHost::drawingTime(Console& console, double time_us) {
    passTime(console.speaker, std::llround(time_us * 4.0) * unitsPerQuarterMicrosecond);
}

bool HeadlessHost::serveHold(Console& console) {
    if (!holdDown_) return false;
    if (runTime(console.speaker) == lastQueryTime_) passTime(console.speaker, heldQuery_units);
    lastQueryTime_ = runTime(console.speaker);
    if (lastQueryTime_ >= holdEnds_) {
        holdDown_ = false;
        console.mouse.hostButton(MouseButton::left, false);
    }
    return true;
}

void HeadlessHost::inputQuery(Console& console, InputQueryKind kind) {
    // While a hold is down no line is carried out; the query that lets it up carries none.
    if (serveHold(console)) return;
    lastQueryTime_ = runTime(console.speaker);
    // A click's release waits until the program has read the mouse once, so a program that
    // reads the keyboard between its mouse polls still sees the button down.
    if (releasePending_) {
        if (console.mouse.readCount() > clickReads_) {
            completeRelease(console);
            return;
        }
        if (kind == InputQueryKind::mouse) return;  // this read sees the press
    }
    // Keystrokes already typed are read before the script goes on.
    if (kind == InputQueryKind::keyboard && !console.keyboard.empty()) return;
    if (idleLeft_ > 0) {
        --idleLeft_;
        return;
    }
    while (next_ < lines_.size()) {
        const script::Line& line = lines_[next_++];
        perform(console, line.command);
        if (script::isInput(line.command)) return;
    }
    throw ProgramEnd{ProgramEnd::Reason::scriptUsedUp, 0};
}

void HeadlessHost::perform(Console& console, const script::Command& command) {
    using namespace script;
    Mouse& mouse = console.mouse;
    // Button lines keep their order after a click whose release is still waiting.
    if (std::holds_alternative<Button>(command) || std::holds_alternative<Click>(command) ||
        std::holds_alternative<Clicks>(command) || std::holds_alternative<Hold>(command))
        completeRelease(console);
    if (auto* move = std::get_if<Move>(&command)) {
        mouse.hostMove(move->x, move->y);
    } else if (auto* button = std::get_if<Button>(&command)) {
        mouse.hostButton(button->button, button->down);
    } else if (auto* click = std::get_if<Click>(&command)) {
        mouse.hostMove(click->x, click->y);
        mouse.hostButton(MouseButton::left, true);
        releasePending_ = true;
        clickReads_ = mouse.readCount();
    } else if (auto* clicks = std::get_if<Clicks>(&command)) {
        mouse.hostMove(clicks->x, clicks->y);
        for (int i = 0; i < clicks->count; ++i) {
            mouse.hostButton(MouseButton::left, true);
            mouse.hostButton(MouseButton::left, false);
        }
    } else if (auto* hold = std::get_if<Hold>(&command)) {
        mouse.hostButton(MouseButton::left, true);
        holdDown_ = true;
        holdEnds_ = runTime(console.speaker) + hold->ms * unitsPerMillisecond;
    } else if (auto* stroke = std::get_if<KeyStroke>(&command)) {
        Key key = stroke->key;
        key.flags |= locks_;
        console.keyboard.press(key);
    } else if (auto* typing = std::get_if<Type>(&command)) {
        for (char ch : typing->text) console.keyboard.press(keyForCharacter(ch, locks_));
    } else if (auto* lockSetting = std::get_if<Locks>(&command)) {
        locks_ = lockSetting->flags;
    } else if (auto* idle = std::get_if<Idle>(&command)) {
        idleLeft_ = idle->queries - 1;  // this query is the first of them
    } else if (auto* snap = std::get_if<Snap>(&command)) {
        snapshot(console, snap->name);
    } else if (auto* printerSetting = std::get_if<PrinterSetting>(&command)) {
        console.printer.setState(printerSetting->state);
    } else if (auto* filesSetting = std::get_if<FilesSetting>(&command)) {
        console.drive.setFailing(!filesSetting->ok);
    } else if (auto* commandSetting = std::get_if<CommandSetting>(&command)) {
        console.commands.setAvailable(commandSetting->ok);
    }
}

void HeadlessHost::speakerWait(Console& console) { runStep(console.speaker); }

void HeadlessHost::runStep(Speaker& speaker) {
    if (recording_) {
        recording_->runStep();
    } else {
        speaker.runStep();
    }
}

double HeadlessHost::secondsSinceMidnight() {
    // The clock of the run moves on with virtual time: the speaker's steps and the drawing.
    const std::int64_t time = console_ ? runTime(console_->speaker) : 0;
    return static_cast<double>(clockStart_) + static_cast<double>(time) / static_cast<double>(unitsPerSecond);
}

void HeadlessHost::snapshot(Console& console, const std::string& name) {
    const fs::path base = outDir_ / name;
    if (console.mode() == DisplayMode::text80x25) {
        std::string text, hex;
        constexpr const char* digits = "0123456789ABCDEF";
        for (int row = 1; row <= TextScreen::rows; ++row) {
            text += textRowUtf8(console.text, row);
            for (int column = 1; column <= TextScreen::columns; ++column) {
                const auto attr = console.text.cellAt(row, column).attr;
                hex += digits[(attr >> 4) & 0xF];
                hex += digits[attr & 0xF];
            }
            text += '\n';
            hex += '\n';
        }
        writeFile(base.string() + ".txt", text);
        writeFile(base.string() + ".attr", hex);
        writeScreenPicture(base.string() + ".png", renderText(console.text));
    } else {
        const auto& pixels = console.graphics.pixels();
        writeFile(base.string() + ".idx", std::string(pixels.begin(), pixels.end()));
        std::string pal;
        for (const PaletteEntry& e : console.graphics.palette()) {
            pal += static_cast<char>(e.red);
            pal += static_cast<char>(e.green);
            pal += static_cast<char>(e.blue);
        }
        writeFile(base.string() + ".pal", pal);
        writeScreenPicture(base.string() + ".png", renderGraphics(console.graphics, &console.mouse));
    }
}

void HeadlessHost::writeScreenPicture(const fs::path& path, const Picture& picture) {
    std::string why;
    if (!writePng(path, picture, &why)) noteWriteFailure(path, why);
}

void HeadlessHost::finish(Console& console, const ProgramEnd& how) {
    // What the program left queued plays to its end in virtual time, as it would be heard.
    Speaker& speaker = console.speaker;
    for (std::uint64_t n = 0; speaker.clockRunning() && n < playOutLimit_steps; ++n) runStep(speaker);
    speaker.stopClock();
    logTone(console.speaker.stepCount(), 0, false);
    if (!soundLog_.commit()) noteWriteFailure(soundLog_.path(), soundLog_.why());
    if (recording_ && !recording_->finish()) noteWriteFailure(recordingPath_, recording_->why());
    snapshot(console, "final");
    writeFile(outDir_ / "exit.txt",
              how.reason == ProgramEnd::Reason::scriptUsedUp ? "script\n" : "program " + std::to_string(how.status) + "\n");
}

}  // namespace pc
