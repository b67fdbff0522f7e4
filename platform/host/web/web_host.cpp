#include "private/web_host.hpp"

#include <emscripten.h>

#include <algorithm>

#include "common/local_clock.hpp"
#include "common/page_text.hpp"
#include "common/picture.hpp"
#include "platform/code_page_437.hpp"
#include "platform/console.hpp"
#include "private/key_mapping.hpp"
#include "private/page_bridge.hpp"
#include "private/page_printer.hpp"
#include "sound/speaker_stream.hpp"

namespace pc {

namespace {

// The browser is let run at most this often while the program polls or plays: about a frame
// of the display, so the page keeps painting and taking input without a yield for every poll.
constexpr auto frameInterval = std::chrono::milliseconds(16);
constexpr double frame_ms = 16.0;
// The speaker is rendered this far ahead of the sound clock, which covers a frame between
// two renderings; the steps run that much before they are heard.
constexpr double soundLead_ms = 40.0;
// A backlog longer than this (the tab hidden, the program busy) is not played fast: sound
// starts again from now.
constexpr double greatestSoundBacklog_ms = 250.0;

std::optional<MouseButton> driverButton(int pageButton) {
    switch (pageButton) {
        case 0: return MouseButton::left;
        case 1: return MouseButton::middle;
        case 2: return MouseButton::right;
        default: return std::nullopt;
    }
}

}  // namespace

WebHost::WebHost(const ProgramInfo& info, bool mute) : info_(info), mute_(mute) {}

WebHost::~WebHost() = default;

void WebHost::attach(Console& console) {
    // The page has no printer of its own: each job is shown for the browser to print or save.
    if (info_.printer) console.printer.setSink(std::make_unique<PagePrinter>(info_.command));
    pageUsesDriveC(info_.driveC);
    stream_ = std::make_unique<SpeakerStream>(console.speaker, pageSoundRate_hz());
    console.speaker.setListener(this);
    streamZero_ms_ = soundNow_ms();
    markYield();
}

bool WebHost::takeEvents(Console& console) {
    bool any = false;
    input_.startBatch();
    for (PageEvent event = pageNextEvent(); event.kind != PageEvent::Kind::none; event = pageNextEvent()) {
        any = true;
        switch (event.kind) {
            case PageEvent::Kind::pointerMove:
                // The page gives the place over the picture from 0 to 1 across and down: the
                // window's mapping over a picture one unit square.
                input_.pointerAt(console, pointerUnitsOver(console.mouse, event.x, event.y, PixelRect{0, 0, 1, 1}));
                break;
            case PageEvent::Kind::pointerButton:
                if (const std::optional<MouseButton> button = driverButton(event.button))
                    input_.buttonInBatch(console, *button, event.down, Clock::now());
                break;
            case PageEvent::Kind::key: {
                const PageKey key{event.code, event.key,      event.ctrl,    event.alt,
                                  event.meta, event.capsLock, event.numLock, event.shift};
                if (const std::optional<Key> stroke = keystrokeOf(key)) {
                    const std::optional<std::size_t> before =
                        clickPlaceAt(console.guide, console.mouse.x(), console.mouse.y());
                    namePlace(console, input_.key(console, *stroke, Clock::now()), before);
                }
                break;
            }
            case PageEvent::Kind::none: break;
        }
    }
    if (any) showWait(console);
    return any;
}

void WebHost::namePlace(const Console& console, const PointerOutcome& outcome, std::optional<std::size_t> before) {
    using Kind = PointerOutcome::Kind;
    if (!outcome.place) return;
    // An arrow names a place as it comes onto it, not at each cell within it.
    if (outcome.kind == Kind::movedByCell && outcome.place == before) return;
    if (outcome.kind == Kind::movedToPlace || outcome.kind == Kind::movedByCell || outcome.kind == Kind::passedLast ||
        outcome.kind == Kind::passedFirst)
        pageNamePlace(cp437ToUtf8(console.guide.clickPlaces()[*outcome.place].name));
}

void WebHost::showWait(const Console& console) {
    WaitShown wait;
    wait.readingTypedKeys = console.readingTypedKeys();
    if (!wait.readingTypedKeys) {
        wait.places = static_cast<int>(console.guide.clickPlaces().size());
        if (const std::optional<std::size_t> at = clickPlaceAt(console.guide, console.mouse.x(), console.mouse.y()))
            wait.pointerPlace = static_cast<int>(*at);
    } else {
        wait.places = 0;
    }
    if (wait == waitShown_) return;
    waitShown_ = wait;
    pageShowWait(wait.places, wait.pointerPlace, wait.readingTypedKeys);
}

void WebHost::showText(const Console& console) {
    std::string lines;
    for (const std::string& line : pageText(console)) lines += line + '\n';
    if (lines == textShown_) return;
    textShown_ = std::move(lines);
    pageShowText(textShown_);
}

bool WebHost::present(Console& console, bool always) {
    const Picture picture = console.mode() == DisplayMode::text80x25 ? renderText(console.text)
                                                                     : renderGraphics(console.graphics, &console.mouse);
    rgba_.resize(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        rgba_[4 * i] = picture.pixels[i].red;
        rgba_[4 * i + 1] = picture.pixels[i].green;
        rgba_[4 * i + 2] = picture.pixels[i].blue;
        rgba_[4 * i + 3] = 255;
    }
    lastShown_ = Clock::now();
    if (!always && rgba_ == shown_) return false;
    shown_ = rgba_;
    pagePresent(shown_.data(), picture.width_px, picture.height_px);
    return true;
}

double WebHost::soundNow_ms() { return soundClock_.read_ms(emscripten_get_now(), pageAudioTime_ms()); }

void WebHost::sleepUntilSound(double at_ms, double notBefore_ms) {
    const double page_ms = emscripten_get_now();
    pageSleepUntil(std::max(page_ms + at_ms - soundNow_ms(), notBefore_ms));
}

void WebHost::heard(const SpeakerEvent& event) {
    stream_->heard(event);
    quiet_ = false;
    int kind = 0;
    switch (event.kind) {
        case SpeakerEvent::Kind::tone: kind = 0; break;
        case SpeakerEvent::Kind::off: kind = 1; break;
        case SpeakerEvent::Kind::bell: kind = 2; break;
    }
    // What a step sets sounds from the step's first sample, which is the next one rendered;
    // so does what the program sets outside a tune.
    pageNoteSpeaker(kind, event.step, event.hz, stream_->samplesRendered());
}

void WebHost::renderSound(Console& console) {
    const double rate_hz = stream_->sampleRate_hz();
    const double now_ms = soundNow_ms();
    double rendered_ms = streamZero_ms_ + static_cast<double>(stream_->samplesRendered()) * 1000.0 / rate_hz;
    quiet_ = quiet_ && !console.speaker.clockRunning() && console.speaker.currentHz() == 0;
    // While nothing sounds no silence is rendered ahead: the sound that ends the quiet starts
    // now, not behind a lead of silence already handed to the page. The stream's time keeps
    // with the clock meanwhile.
    if (quiet_) {
        if (rendered_ms < now_ms) streamZero_ms_ += now_ms - rendered_ms;
        return;
    }
    // Sound and steps catch up after a short stall, never run ahead; after a long one they
    // go on from now.
    if (now_ms - rendered_ms > greatestSoundBacklog_ms) {
        streamZero_ms_ += now_ms - rendered_ms;
        rendered_ms = now_ms;
    }
    const double ahead_ms = now_ms + soundLead_ms - rendered_ms;
    if (ahead_ms <= 0) return;
    const auto count = static_cast<std::size_t>(ahead_ms * rate_hz / 1000.0);
    if (count == 0) return;
    samples_.resize(count);
    // A speaker event heard within them (a step's) counts as sound, even one that comes at
    // their very end.
    quiet_ = true;
    stream_->fill(samples_.data(), count);
    quiet_ = quiet_ && std::all_of(samples_.begin(), samples_.end(), [](float sample) { return sample == 0.0F; });
    if (!mute_) pagePlaySamples(samples_.data(), static_cast<int>(count));
}

void WebHost::markYield() {
    lastYield_ = Clock::now();
    lastYield_ms_ = emscripten_get_now();
}

bool WebHost::keepPageLive(Console& console) {
    const Clock::time_point now = Clock::now();
    if (now - lastYield_ < frameInterval) return false;
    bool changed = present(console);
    pageYield();
    markYield();
    changed |= takeEvents(console);
    renderSound(console);
    return changed;
}

void WebHost::inputQuery(Console& console, InputQueryKind) {
    waitingOnSpeaker_ = false;
    showWait(console);
    Clock::time_point now = Clock::now();
    input_.releaseDue(console, now);
    renderSound(console);
    bool active = takeEvents(console);
    const bool busy = console.speaker.clockRunning() || pace_.owing();
    int sleep_ms = active ? 0 : settle_.sleepFor(busy, input_.nextRelease(), now);
    // What the program drew since it last polled is shown before any sleep, and a change is
    // activity: the poll does not sleep. A poll that does not sleep shows the page once a
    // frame.
    if (sleep_ms != 0 && present(console)) {
        active = true;
        sleep_ms = 0;
    }
    if (sleep_ms == 0) {
        active |= keepPageLive(console);
    } else {
        // The page's text once the program has settled into waiting, a tune going on or not.
        if (settle_.settled()) showText(console);
        if (sleep_ms == SettledPoll::noLimit) pageCountIdlePoll();
        pageWaitForInput(sleep_ms == SettledPoll::noLimit ? -1.0 : sleep_ms);
        markYield();
        if (takeEvents(console)) active = true;
        input_.releaseDue(console, Clock::now());
        renderSound(console);
    }
    settle_.polled(active);
    pace_.restart(Clock::now());
}

void WebHost::speakerWait(Console& console) {
    settle_.timeRead();
    if (!waitingOnSpeaker_) {
        // What the program drew before the wait (an answer's verdict before its tune) is seen
        // as the wait starts.
        waitingOnSpeaker_ = true;
        present(console);
    }
    const std::uint64_t before = stream_->stepsRun();
    for (;;) {
        renderSound(console);
        if (stream_->stepsRun() != before) break;
        // The next step is rendered once its first sample comes within the lead, and the
        // browser is let run at most once a frame: the steps of a frame come together,
        // well within the lead.
        const double stepAt_ms = streamZero_ms_ + static_cast<double>(stream_->stepStartSample(stream_->stepsRun())) *
                                                      1000.0 / stream_->sampleRate_hz();
        sleepUntilSound(stepAt_ms - soundLead_ms, lastYield_ms_ + frame_ms);
        markYield();
        takeEvents(console);
    }
    keepPageLive(console);
    pace_.restart(Clock::now());
}

void WebHost::drawingTime(Console& console, double time_us) {
    waitingOnSpeaker_ = false;
    if (!pace_.add(time_us)) return;
    const Clock::time_point due = pace_.due(Clock::now());
    // As in the window, the page is shown once a display frame while drawing time passes, so
    // a page builds up at the machine's pace. Drawing due within the frame since the page was
    // last shown goes on at once; past its end the browser is let run until then (one wait a
    // frame, not one for each slice of drawing: the browser stretches each of a run of short
    // timers to 4 ms), and the page is shown as it is at that moment.
    for (;;) {
        renderSound(console);
        if (Clock::now() - lastShown_ >= frameInterval) {
            present(console);
            takeEvents(console);
        }
        const Clock::time_point frameEnd = lastShown_ + frameInterval;
        if (due < frameEnd) return;
        const double wait_ms = std::chrono::duration<double, std::milli>(frameEnd - Clock::now()).count();
        pageSleepUntil(emscripten_get_now() + wait_ms);
        markYield();
    }
}

void WebHost::waitOutside(Console& console, int max_ms) {
    present(console);
    pageWaitForInput(std::max(max_ms, 0));
    markYield();
    takeEvents(console);
    renderSound(console);
}

double WebHost::secondsSinceMidnight() {
    settle_.timeRead();
    return localSecondsSinceMidnight();
}

void WebHost::finish(Console& console, const ProgramEnd&) {
    // What the program left queued is played to its end, the page live meanwhile.
    const double start_ms = emscripten_get_now();
    while (console.speaker.clockRunning() && emscripten_get_now() - start_ms < 60000.0) {
        renderSound(console);
        pageSleepUntil(emscripten_get_now() + 16.0);
    }
    console.speaker.stopClock();
    console.speaker.setListener(nullptr);
    present(console, true);
    showText(console);
    pageProgramEnded();
}

}  // namespace pc
