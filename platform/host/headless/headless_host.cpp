#include "headless_host.hpp"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "../common/png_file.hpp"
#include "../common/text_lines.hpp"
#include "platform/code_page_437.hpp"
#include "platform/console.hpp"
#include "platform/frame.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

// The longest a run's leftover sound is played out at its end: an hour of steps.
constexpr std::uint64_t playOutLimit_steps = static_cast<std::uint64_t>(stepClock_hz * 3600);

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

HeadlessHost::HeadlessHost(script::ParseResult script, fs::path outDir, long clockStart)
    : lines_(std::move(script.lines)), outDir_(std::move(outDir)), clockStart_(clockStart) {
    soundLog_.open(outDir_ / "sound.log", std::ios::trunc);
}

bool HeadlessHost::recordSound(const fs::path& path) {
    recording_ = std::make_unique<SoundRecording>(path);
    if (recording_->isOpen()) return true;
    recording_.reset();
    return false;
}

void HeadlessHost::attach(Console& console) {
    console_ = &console;
    if (recording_) recording_->attach(console.speaker);
    console.speaker.setPlayOut([this](Speaker& speaker) {
        for (std::uint64_t n = 0; speaker.clockRunning() && n < playOutLimit_steps; ++n) runStep(speaker);
    });
    console.speaker.setEventSink([this](const SpeakerEvent& event) {
        if (recording_) recording_->apply(event);
        switch (event.kind) {
            case SpeakerEvent::Kind::tone: logTone(event.step, event.hz, true); break;
            case SpeakerEvent::Kind::off: logTone(event.step, 0, false); break;
            case SpeakerEvent::Kind::bell: soundLog_ << event.step << " bell\n"; break;
        }
    });
}

void HeadlessHost::logTone(std::uint64_t step, int hz, bool starts) {
    if (sounding_) {
        soundLog_ << sounding_->first << ' ' << (step - sounding_->first) << ' ' << sounding_->second << '\n';
        sounding_.reset();
    }
    if (starts) sounding_ = std::make_pair(step, hz);
}

void HeadlessHost::completeRelease(Console& console) {
    if (!releasePending_) return;
    releasePending_ = false;
    console.mouse.hostButton(MouseButton::left, false);
}

void HeadlessHost::inputQuery(Console& console) {
    // A click's release waits until the program has read the mouse once, so a program that
    // reads the keyboard between its mouse polls still sees the button down.
    if (releasePending_) {
        if (console.mouse.readCount() > clickReads_) {
            completeRelease(console);
            return;
        }
        if (console.queryKind() == InputQueryKind::mouse) return;  // this read sees the press
    }
    // Keystrokes already typed are read before the script goes on.
    if (console.queryKind() == InputQueryKind::keyboard && !console.keyboard.empty()) return;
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
        std::holds_alternative<Clicks>(command))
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
    // The clock of the run moves on with the steps of virtual time.
    return static_cast<double>(clockStart_) + (console_ ? static_cast<double>(console_->speaker.stepCount()) : 0.0) / stepClock_hz;
}

void HeadlessHost::snapshot(Console& console, const std::string& name) {
    const fs::path base = outDir_ / name;
    if (console.mode() == DisplayMode::text80x25) {
        std::string text, attr;
        std::ostringstream hex;
        for (int row = 1; row <= TextScreen::rows; ++row) {
            text += textRowUtf8(console.text, row);
            for (int column = 1; column <= TextScreen::columns; ++column)
                hex << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
                    << int(console.text.cellAt(row, column).attr);
            text += '\n';
            hex << '\n';
        }
        writeFile(base.string() + ".txt", text);
        writeFile(base.string() + ".attr", hex.str());
        writePng(base.string() + ".png", renderText(console.text));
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
        writePng(base.string() + ".png", renderGraphics(console.graphics, &console.mouse));
    }
}

void HeadlessHost::finish(Console& console, const ProgramEnd& how) {
    logTone(console.speaker.stepCount(), 0, false);
    soundLog_.flush();
    if (recording_) recording_->finish();
    snapshot(console, "final");
    std::ofstream exitFile(outDir_ / "exit.txt", std::ios::trunc);
    if (how.reason == ProgramEnd::Reason::scriptUsedUp) {
        exitFile << "script\n";
    } else {
        exitFile << "program " << how.status << "\n";
    }
}

}  // namespace pc
