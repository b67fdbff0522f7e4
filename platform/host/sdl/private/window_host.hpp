#pragma once
// The window host: the console in a desktop window. It shows the screen of the current mode
// at 4:3, turns the host's keys and pointer into the keyboard's and mouse driver's input,
// sounds the speaker, speaks the page when asked (F9, --speak), and keeps the window live
// through every wait of the program.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/drawing_pace.hpp"
#include "common/end_signals.hpp"
#include "common/host_options.hpp"
#include "common/input_feed.hpp"
#include "common/picture.hpp"
#include "common/settled_poll.hpp"
#include "key_mapping.hpp"
#include "platform/console.hpp"
#include "platform/host.hpp"
#include "platform/program_info.hpp"
#include "renderer_probe.hpp"
#include "sound/speaker_output.hpp"
#include "speech/page_speech.hpp"
#include "window_options.hpp"
#include "window_picture.hpp"
#include "window_state.hpp"
#include "x11_window.hpp"

namespace pc {

class WindowHost : public Host {
public:
    // Opens the window (shown with the first picture). SDL's video must be started.
    // Throws std::runtime_error when no window can be made.
    WindowHost(const HostOptions& console, const WindowOptions& options, const ProgramInfo& info);
    ~WindowHost() override;

    void attach(Console& console) override;
    void inputQuery(Console& console, InputQueryKind kind) override;
    void speakerWait(Console& console) override;
    void waitOutside(Console& console, int max_ms) override;

    // Lets the drawing's time pass in real time, showing the page as it builds at the
    // display's rate and keeping the window's events handled.
    void drawingTime(Console& console, double time_us) override;
    void modeChanged(Console& console) override;
    double secondsSinceMidnight() override;
    void finish(Console& console, const ProgramEnd& how) override;
    // The note in the title, after the program's name, for two seconds.
    void note(const std::string& text) override;

private:
    using Clock = std::chrono::steady_clock;

    // Takes every waiting event into the devices. Returns whether there was any.
    bool pumpEvents(Console& console, bool newBatch = true);
    void handleEvent(Console& console, const SDL_Event& event);
    void keepWindowLive(Console& console);
    // The sound device and the step clock, opened once the first picture is up or when the
    // speaker's clock runs, whichever comes first.
    void startSound(Console& console);
    void startSoundIfDue(Console& console, bool clockRunning, Clock::time_point now);
    void pointerAt(Console& console, int x, int y);
    void followDriverMove(Console& console);
    // Presents the screen when it changed since it was last shown. Returns whether it did.
    bool showIfChanged(Console& console, bool now = false);
    void takeScreenshot(Console& console);
    // Says on standard error that a file the window reads for itself was ignored, and why
    // (`line`, empty when none was). Returns whether it said anything.
    bool noteIgnored(const std::string& line) const;
    void toggleFullScreen();
    bool fullScreen() const;
    // Full screen made by the window itself, where no window manager makes it (see
    // fullScreenHonoured): the window moved and sized to its display's bounds, and back.
    void fillDisplay();
    void leaveFilledDisplay();
    void throwIfClosed() const;
    bool closing() const;
    ScreenSize screenOf(const Console& console) const;
    // Takes the title back from "... — screenshot saved" once its time is up.
    void settleTitle();
    // Notes the window's place and size while it is out of full screen.
    void noteWindowed();
    void rememberState();
    // A window drawing through OpenGL on an earlier probe's word sees whether it still holds.
    void checkOpenGlVerdict();

    ProgramInfo info_;
    bool mute_;
    Scaling scaling_;
    std::unique_ptr<EndSignals> endSignals_;
    std::optional<std::filesystem::path> stateFile_;
    // Where the renderer probe's verdict is kept, when the window chooses its renderer and the
    // verdict is missing or old: the probe runs once the first picture is up.
    std::optional<std::filesystem::path> probeFor_;
    std::unique_ptr<RendererProbe> probe_;
    bool remembered_ = false;     // the window took its place and size from the last run
    bool userDirsNoted_ = false;  // the user-dirs.dirs ignored was said once
    bool rememberedFullScreen_ = false;
    bool fullScreenForThisRun_ = false;  // set by --fullscreen / --windowed, not by the player
    bool filled_ = false;                // full screen by fillDisplay
    WindowState windowed_;               // place and size out of full screen, as last seen
    std::optional<Clock::time_point> titleBackAt_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowGoneWatch> goneWatch_;
    std::unique_ptr<WindowPicture> picture_;
    TextPicture textPicture_;  // the text screen as last shown, redrawn where it changed
    Picture graphicsPicture_;  // the graphics screen's picture, its memory kept from one to the next
    KeyTranslator keys_;
    std::unique_ptr<SpeakerOutput> sound_;
    std::optional<Clock::time_point> soundDue_;  // when to open it if no tune asks first

    bool closeRequested_ = false;
    bool finished_ = false;
    bool windowShown_ = false;
    bool redraw_ = true;
    bool hostPointerHidden_ = false;
    SettledPoll settle_;
    PageSpeech speech_;
    bool waitingOnSpeaker_ = false;  // the last call of the program was a speaker wait
    std::uint64_t driverMovesSeen_ = 0;
    InputFeed input_;
    DrawingPace pace_;
    Clock::duration frameInterval_{};  // how often a page being drawn is shown
    Clock::time_point lastPaced_{};    // when the drawing last looked after the window
    Clock::time_point lastShown_{};
    Clock::time_point lastPumped_{};

    // What the window shows now, to see whether the screen changed since.
    DisplayMode shownMode_ = DisplayMode::text80x25;
    std::uint64_t shownChanges_ = ~std::uint64_t{0};
    int shownPointerX_ = -1, shownPointerY_ = -1;
    bool shownPointerVisible_ = false;
};

}  // namespace pc
