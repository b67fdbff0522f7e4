#pragma once
// The terminal host: the 80 x 25 text screen drawn in the terminal the program was started
// from, keys and mouse reports read from it, the speaker through the sound device when there
// is one (else the step clock on a silent timer, and the terminal's own bell for the bell),
// the page spoken when asked (F9, --speak).
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "common/host_options.hpp"
#include "common/input_feed.hpp"
#include "common/settled_poll.hpp"
#include "input_decoder.hpp"
#include "platform/host.hpp"
#include "platform/program_info.hpp"
#include "platform/speaker.hpp"
#include "screen_painter.hpp"
#include "speech/page_speech.hpp"
#include "terminal_capabilities.hpp"
#include "terminal_modes.hpp"
#include "terminal_signals.hpp"

namespace pc {

class SpeakerOutput;

class TerminalHost : public Host, private SpeakerListener {
public:
    // Plays on the terminal of `inputFd` and `outputFd`, which can do what `terminal` says;
    // nothing is changed before attach. The terminal's title is the program's title while it
    // plays (when it has one). `speak`: speak the page from the start (--speak).
    TerminalHost(const HostOptions& options, int inputFd, int outputFd, const TerminalCapabilities& terminal,
                 const ProgramInfo& info = {}, bool speak = false);
    ~TerminalHost() override;

    // Enters the terminal's modes, catches its signals and starts the sound and step clock;
    // the notes on how the terminal was taken wait with standard error's other lines.
    void attach(Console& console) override;
    // Takes what the terminal sent, paints what changed; when neither input nor the screen
    // changed since the previous query, sleeps as SettledPoll says (with no limit once the
    // program plainly waits for the player).
    void inputQuery(Console& console, InputQueryKind kind) override;
    // Sleeps until a step of the clock has passed, taking input meanwhile.
    void speakerWait(Console& console) override;
    void waitOutside(Console& console, int max_ms) override;
    double secondsSinceMidnight() override;
    // Lets the last sound be heard, stops the clock and puts the terminal back as found.
    void finish(Console& console, const ProgramEnd& how) override;

    // The longest a speaker wait sleeps for a step of a running clock.
    static constexpr int idleWait_ms = 10;
    // How long a lone ESC waits for the rest of a sequence, or the key of an Alt chord,
    // before it counts as the Esc key.
    static constexpr int escapeWait_ms = 50;

private:
    // Without a sound device, the console bell rings the terminal's own.
    void heard(const SpeakerEvent& event) override;
    using Clock = std::chrono::steady_clock;
    struct Size {
        int columns = 0, rows = 0;
    };

    // One round: signals, room, input within `wait_ms` (0: only what is there), painting.
    void service(Console& console, int wait_ms);
    // Ends the run (ProgramEnd) when asked or hung up; pauses; notes a resize.
    void takeSignals();
    // Waits up to `wait_ms` for terminal bytes or a signal; returns whether bytes came.
    bool readInput(Console& console, int wait_ms, bool mouseToo);
    void deliver(Console& console, const std::vector<InputEvent>& events, bool mouseToo);
    void paintIfChanged(Console& console);
    // While the terminal is smaller than the screen: the request to enlarge it, and wait.
    void waitForRoom(Console& console);
    Size terminalSize() const;
    bool roomy(Size size) const;
    // Centres the screen in a terminal of `size`.
    void placeScreen(Size size);
    void writeOut(const std::string& bytes);
    void pause();
    void release();

    HostOptions options_;
    ProgramInfo info_;
    std::vector<std::string> terminalNotes_;
    int inputFd_, outputFd_;
    ScreenPainter painter_;
    InputDecoder decoder_;
    InputFeed input_;
    SettledPoll settle_;
    PageSpeech speech_;
    TerminalModes modes_;
    std::unique_ptr<TerminalSignals> signals_;
    std::unique_ptr<SpeakerOutput> sound_;
    std::optional<Clock::time_point> escapeDeadline_;
    Clock::time_point started_ = Clock::now();
    std::uint64_t paintedChanges_ = 0;
    bool repaint_ = true;
    bool inputArrived_ = false;
    bool hungUp_ = false;
    bool mouseReported_ = false;    // a mouse report came: the player has a mouse
    bool keyboardPointed_ = false;  // a keyboard pointer key moved or clicked
    bool checkSize_ = true;
    std::atomic<bool> bellPending_{false};
};

}  // namespace pc
