#pragma once
// The browser host: the shared picture on the page's canvas, the page's pointer and keys into
// the mouse driver and the keyboard, the speaker's samples into WebAudio. The program's
// polling loops stay as they are: each input query or speaker wait may yield to the browser
// (ASYNCIFY), at most once a frame, and a poll that has settled into waiting for the player
// awaits the page's next input event.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/drawing_pace.hpp"
#include "common/input_feed.hpp"
#include "common/settled_poll.hpp"
#include "platform/host.hpp"
#include "platform/program_info.hpp"
#include "platform/speaker.hpp"
#include "sound_clock.hpp"

namespace pc {

class SpeakerStream;

class WebHost final : public Host, private SpeakerListener {
public:
    explicit WebHost(const ProgramInfo& info, bool mute);
    ~WebHost() override;

    void attach(Console& console) override;
    void inputQuery(Console& console, InputQueryKind kind) override;
    void speakerWait(Console& console) override;
    void drawingTime(Console& console, double time_us) override;
    void waitOutside(Console& console, int max_ms) override;
    double secondsSinceMidnight() override;
    void finish(Console& console, const ProgramEnd& how) override;

private:
    using Clock = std::chrono::steady_clock;

    // Takes the page's waiting events into the devices; true when any came.
    bool takeEvents(Console& console);
    // Puts the picture on the canvas when it changed (or `always`); true when it did. Either
    // way the page counts as shown now.
    bool present(Console& console, bool always = false);
    // Renders the speaker's samples up to a little ahead of now, running the steps in them.
    void renderSound(Console& console);
    // Once a frame at most: the picture shown, the browser let run, its events taken. True
    // when the picture changed or input came.
    bool keepPageLive(Console& console);
    // The browser has just run (a yield or a wait came back).
    void markYield();
    // The clock the speaker's steps run by (SoundClock), in milliseconds.
    double soundNow_ms();
    // Waits until the sound clock reads `at_ms`, or the page's clock `notBefore_ms`, whichever
    // comes later.
    void sleepUntilSound(double at_ms, double notBefore_ms);
    // The place the keyboard pointer went to, named to the page's screen reader; `before` the
    // place it was on.
    void namePlace(const Console& console, const PointerOutcome& outcome, std::optional<std::size_t> before);
    // What the page's keys go by (pageShowWait), told to the page when it changed.
    void showWait(const Console& console);
    // The page's text (pageText), told to the page's text region when it changed: called once
    // the program waits for the player, so a page is read out once, whole, not as it draws.
    void showText(const Console& console);
    // The speaker's events, to the stream and to the page's record of what it rendered.
    void heard(const SpeakerEvent& event) override;

    ProgramInfo info_;
    bool mute_ = false;
    SettledPoll settle_;
    InputFeed input_;
    DrawingPace pace_;
    std::unique_ptr<SpeakerStream> stream_;
    SoundClock soundClock_;
    double streamZero_ms_ = 0;  // the sound clock at the stream's first sample
    // Nothing sounds or is to sound: the clock stopped, no tone, the last samples silent, no
    // speaker event since.
    bool quiet_ = true;
    std::vector<float> samples_;
    std::vector<std::uint8_t> shown_;  // the picture last put on the canvas, RGBA
    std::vector<std::uint8_t> rgba_;
    Clock::time_point lastYield_{};
    double lastYield_ms_ = 0;  // the same on the page's clock
    // When the page was last shown the picture (changed or not): drawing time shows it again
    // a frame later.
    Clock::time_point lastShown_{};
    bool waitingOnSpeaker_ = false;
    struct WaitShown {
        int places = -1;
        int pointerPlace = -1;
        bool readingTypedKeys = false;
        bool operator==(const WaitShown&) const = default;
    };
    WaitShown waitShown_;
    std::string textShown_;
};

}  // namespace pc
