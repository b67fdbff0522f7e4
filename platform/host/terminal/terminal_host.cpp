#include "private/terminal_host.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "common/local_clock.hpp"
#include "platform/console.hpp"
#include "sound/speaker_output.hpp"

namespace pc {

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr char bellCharacter[] = "\a";

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

TerminalHost::TerminalHost(const HostOptions& options, int inputFd, int outputFd, const TerminalCapabilities& terminal,
                           const ProgramInfo& info, bool speak)
    : options_(options),
      info_(info),
      terminalNotes_(terminal.notes),
      inputFd_(inputFd),
      outputFd_(outputFd),
      painter_(terminal.paint),
      decoder_(terminal.keys),
      speech_(info, speak),
      modes_(inputFd, outputFd, terminal.modes, !options.noMouse, info.title) {}

TerminalHost::~TerminalHost() { release(); }

void TerminalHost::release() {
    sound_.reset();
    modes_.leave();
    signals_.reset();
}

void TerminalHost::attach(Console& console) {
    signals_ = std::make_unique<TerminalSignals>();
    modes_.enter();
    for (const std::string& note : terminalNotes_) std::cerr << info_.command << ": " << note << "\n";
    sound_ = std::make_unique<SpeakerOutput>(console.speaker, options_.mute || !info_.sound);
    if (!sound_->audible() && !options_.mute && info_.sound) {
        // Kept with the other lines for standard error until the terminal is given back.
        std::cerr << info_.command << ": no sound device, so " << info_.title << " plays without sound\n";
        // No sound device: the terminal's own bell stands in for the console bell.
        console.speaker.setListener(this);
    }
}

void TerminalHost::heard(const SpeakerEvent& event) {
    // Heard on the clock's thread too; the bell is written with the next picture.
    if (event.kind == SpeakerEvent::Kind::bell) bellPending_.store(true);
}

void TerminalHost::inputQuery(Console& console, InputQueryKind) {
    const Clock::time_point now = Clock::now();
    input_.releaseDue(console, now);
    // A tune started in the background needs its clock taken up now: the timer sleeps
    // while the clock is stopped.
    const bool clockRunning = console.speaker.clockRunning();
    if (clockRunning) sound_->clockMayHaveStarted();
    const bool idle = !inputArrived_ && !repaint_ && console.text.changeCount() == paintedChanges_;
    // Said before the sleep, which may last until the player's next move.
    speech_.polled(console, idle && settle_.waitingForPlayer(clockRunning));
    // Settled, the poll sleeps with no limit: terminal bytes or a signal (an end, a resize,
    // a pause) wake it.
    service(console, idle ? settle_.sleepFor(clockRunning, input_.nextRelease(), now) : 0);
    settle_.polled(!idle || inputArrived_);
}

void TerminalHost::speakerWait(Console& console) {
    settle_.timeRead();
    service(console, 0);
    if (console.speaker.clockRunning()) {
        sound_->clockMayHaveStarted();
        // A step is 1.7 ms; the limit only guards against a clock held off for long.
        sound_->waitForStep(idleWait_ms);
    } else {
        // Nothing to wait for; the time of a step keeps a program that waits on a stopped
        // clock from spinning.
        service(console, 2);
    }
}

void TerminalHost::waitOutside(Console& console, int max_ms) {
    if (console.speaker.clockRunning()) sound_->clockMayHaveStarted();
    service(console, max_ms);
}

double TerminalHost::secondsSinceMidnight() {
    settle_.timeRead();
    if (!options_.clockSeconds) return localSecondsSinceMidnight();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
    double seconds = static_cast<double>(*options_.clockSeconds) + elapsed;
    while (seconds >= secondsPerDay) seconds -= secondsPerDay;
    return seconds;
}

void TerminalHost::finish(Console& console, const ProgramEnd& how) {
    // Notes the program left queued sound to their end, and what the device holds still is
    // heard, unless the terminal went away; the terminal is still read meanwhile, so that its
    // going away or an end signal cuts them, as closing the window does.
    if (sound_ && how.reason != ProgramEnd::Reason::hostClosed) {
        const auto stillHere = [this, &console] {
            readInput(console, 0, false);
            return !hungUp_ && !(signals_ && signals_->endAsked());
        };
        sound_->playOut(stillHere);
        if (stillHere()) sound_->drain();
    }
    // Kept with the other lines for standard error until the terminal is given back. Said
    // where the terminal has no mouse to report, and where it might (the Linux console reports
    // one only while its mouse service runs) but the keyboard played without one.
    if (!modes_.asksMouseReports() || (!mouseReported_ && keyboardPointed_))
        std::cerr << info_.command
                  << ": no mouse reports came from this terminal; the keyboard plays: Tab and Shift+Tab move "
                     "the pointer between the buttons, the arrow keys move it, Space clicks\n";
    release();
    console.speaker.stopClock();
}

void TerminalHost::service(Console& console, int wait_ms) {
    takeSignals();
    if (checkSize_) {
        checkSize_ = false;
        if (!roomy(terminalSize())) waitForRoom(console);
        placeScreen(terminalSize());
    }
    paintIfChanged(console);
    inputArrived_ = readInput(console, wait_ms, true);
    takeSignals();
    paintIfChanged(console);
}

void TerminalHost::takeSignals() {
    if (!signals_) return;
    const SignalRequests requests = signals_->take();
    if (requests.end) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0, requests.endSignal};
    if (hungUp_) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0};
    if (requests.pause) pause();
    if (requests.resized || requests.pause) {
        painter_.forget();
        repaint_ = true;
        checkSize_ = true;
    }
}

void TerminalHost::pause() {
    // Give the terminal back while stopped, as the shell expects to find it.
    modes_.leave();
    ::raise(SIGSTOP);
    modes_.enter();
}

bool TerminalHost::readInput(Console& console, int wait_ms, bool mouseToo) {
    int timeout_ms = wait_ms;  // negative: no limit
    if (escapeDeadline_) {
        const int escapeLeft_ms = millisecondsUntil(*escapeDeadline_);
        timeout_ms = timeout_ms < 0 ? escapeLeft_ms : std::min(timeout_ms, escapeLeft_ms);
    }
    pollfd fds[2] = {{inputFd_, POLLIN, 0}, {signals_ ? signals_->wakeFd() : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout_ms);
    bool got = false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char bytes[4096];
        const ssize_t n = ::read(inputFd_, bytes, sizeof bytes);
        if (n > 0) {
            got = true;
            input_.startBatch();  // what one read brings came together
            deliver(console, decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n))), mouseToo);
            escapeDeadline_.reset();
            if (decoder_.waitingForMore()) escapeDeadline_ = Clock::now() + std::chrono::milliseconds(escapeWait_ms);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            hungUp_ = true;  // the terminal is gone
        }
    } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        hungUp_ = true;
    }
    if (escapeDeadline_ && Clock::now() >= *escapeDeadline_) {
        escapeDeadline_.reset();
        deliver(console, decoder_.expire(), mouseToo);
        got = true;
    }
    return got;
}

void TerminalHost::deliver(Console& console, const std::vector<InputEvent>& events, bool mouseToo) {
    for (const InputEvent& event : events) {
        switch (event.kind) {
            // Tab, the arrows and Space play the pointer where the terminal reports no mouse;
            // F9 is speech's.
            case InputEvent::Kind::key:
                if (isSpeechKey(event.key)) {
                    speech_.toggle(console);
                    break;
                }
                if (const PointerOutcome outcome = input_.key(console, event.key, Clock::now());
                    outcome.kind != PointerOutcome::Kind::notPointer) {
                    keyboardPointed_ = true;
                    speech_.keyed(console, outcome);
                }
                break;
            case InputEvent::Kind::mouseMove:
                mouseReported_ = true;
                if (mouseToo) input_.pointerAt(console, {event.x, event.y});
                break;
            case InputEvent::Kind::mouseButton:
                mouseReported_ = true;
                if (mouseToo) input_.buttonInBatch(console, event.button, event.down, Clock::now());
                break;
            case InputEvent::Kind::suspend:
                pause();
                painter_.forget();
                repaint_ = true;
                checkSize_ = true;
                break;
        }
    }
}

void TerminalHost::paintIfChanged(Console& console) {
    std::string out;
    if (bellPending_.exchange(false) && !options_.mute) out += bellCharacter;
    if (console.mode() == DisplayMode::text80x25 && (repaint_ || console.text.changeCount() != paintedChanges_)) {
        out += painter_.paint(console.text);
        paintedChanges_ = console.text.changeCount();
        repaint_ = false;
    }
    if (!out.empty()) writeOut(out);
}

void TerminalHost::waitForRoom(Console& console) {
    for (;;) {
        const Size size = terminalSize();
        if (roomy(size)) break;
        writeOut(painter_.sizeRequest(size.columns, size.rows));
        // Until the terminal is large enough: keys still count (a break ends the run),
        // clicks on a picture the player cannot see do not.
        bool resized = false;
        while (!resized) {
            readInput(console, -1, false);
            if (console.keyboard.breakPending()) {
                checkSize_ = true;  // should the program go on, it still needs the room
                return;
            }
            const SignalRequests requests = signals_ ? signals_->take() : SignalRequests{};
            if (requests.end) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0, requests.endSignal};
            if (hungUp_) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0};
            if (requests.pause) pause();
            resized = requests.resized || requests.pause;
        }
    }
    painter_.forget();
    repaint_ = true;
}

TerminalHost::Size TerminalHost::terminalSize() const {
    winsize ws{};
    if (ioctl(outputFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
        return {TextScreen::columns, TextScreen::rows};  // a terminal that cannot tell: take it as large enough
    return {ws.ws_col, ws.ws_row};
}

void TerminalHost::placeScreen(Size size) {
    const int columns = std::max(0, (size.columns - TextScreen::columns) / 2);
    const int rows = std::max(0, (size.rows - TextScreen::rows) / 2);
    painter_.setOrigin(columns, rows);
    decoder_.setOrigin(columns, rows);
    repaint_ = true;
}

bool TerminalHost::roomy(Size size) const {
    return size.columns >= TextScreen::columns && size.rows >= TextScreen::rows;
}

void TerminalHost::writeOut(const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(outputFd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            hungUp_ = true;
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace pc
