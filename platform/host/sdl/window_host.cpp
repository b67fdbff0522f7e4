#include "window_host.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/local_clock.hpp"
#include "common/text_lines.hpp"
#include "platform/frame.hpp"
#include "pointer_mapping.hpp"
#include "screenshot_file.hpp"

namespace pc {

namespace {

constexpr int textWidth_px = 720;
constexpr int graphicsWidth_px = 320;
// A polling loop that saw nothing happen this many times in a row is waiting for the player;
// from then on each poll sleeps on the window's events instead of spinning a core.
constexpr int idleQueriesBeforeSleep = 3;
// How long an idle poll sleeps when no event comes: short at first, so that a program
// timing something by its polls is not held up, longer once the program has plainly settled
// on waiting for the player. An event ends the sleep at once either way.
constexpr int idleSleep_ms = 5;
constexpr int settledIdleQueries = 50;
constexpr int settledSleep_ms = 100;
// At most this often a changed screen is presented; a program drawing between polls is not
// slowed by presenting every small change.
constexpr auto minimumShowInterval = std::chrono::milliseconds(4);
// While the program waits on the speaker, the window is looked after this often.
constexpr auto liveDuringSound = std::chrono::milliseconds(15);
constexpr int speakerWaitSlice_ms = 20;
const auto oneStep = std::chrono::duration<double>(1.0 / stepClock_hz);
// The share of the usable desktop a new window may take.
constexpr double defaultWindowShare = 0.85;

std::optional<MouseButton> driverButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::left;
        case SDL_BUTTON_RIGHT: return MouseButton::right;
        case SDL_BUTTON_MIDDLE: return MouseButton::middle;
        default: return std::nullopt;
    }
}

// A page being drawn is shown once a frame of the display (60 Hz when it does not say).
std::chrono::steady_clock::duration displayFrameInterval() {
    SDL_DisplayMode mode{};
    const int rate_hz = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate_hz));
}

WindowSize defaultSizeFor(int pictureWidth_px) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    return defaultWindowSize(pictureWidth_px, static_cast<int>(usable.w * defaultWindowShare),
                             static_cast<int>(usable.h * defaultWindowShare));
}

}  // namespace

WindowHost::WindowHost(const HostOptions& options, const ProgramInfo& info) : info_(info), mute_(options.mute) {
    const WindowSize size = defaultSizeFor(textWidth_px);
    window_ = SDL_CreateWindow(info_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(window_, graphicsWidth_px, graphicsWidth_px * 3 / 4);
    frameInterval_ = displayFrameInterval();
    try {
        picture_ = std::make_unique<WindowPicture>(window_);
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
}

WindowHost::~WindowHost() {
    sound_.reset();
    picture_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void WindowHost::attach(Console& console) {
    sound_ = std::make_unique<SpeakerOutput>(console.speaker, mute_);
    // When the program ends with notes still queued they sound to their end, the window
    // live meanwhile; closing the window cuts them short.
    console.speaker.setPlayOut([this, &console](Speaker&) {
        if (!sound_ || closeRequested_) return;
        sound_->playOut([this, &console] {
            if (Clock::now() - lastPumped_ >= liveDuringSound) keepWindowLive(console);
            return !closeRequested_;
        });
    });
    driverMovesSeen_ = console.mouse.driverMoveCount();
}

int WindowHost::pictureWidth_px(const Console& console) const {
    return console.mode() == DisplayMode::text80x25 ? textWidth_px : graphicsWidth_px;
}

void WindowHost::inputQuery(Console& console) {
    throwIfClosed();
    clicks_.releaseDue(console.mouse, Clock::now());
    if (sound_ && console.speaker.clockRunning()) sound_->clockMayHaveStarted();
    followDriverMove(console);
    // What the program drew since its last poll is shown before any sleep.
    bool active = showIfChanged(console);
    if (active || idleQueries_ < idleQueriesBeforeSleep) {
        active |= pumpEvents(console);
    } else {
        // Settled into waiting: sleep on the window's events (the wait takes waiting ones first).
        SDL_Event event;
        const int sleep_ms = idleQueries_ < settledIdleQueries ? idleSleep_ms : settledSleep_ms;
        if (SDL_WaitEventTimeout(&event, sleep_ms)) {
            clicks_.startBatch();
            handleEvent(console, event);
            pumpEvents(console, false);
            active = true;
        }
    }
    if (active) {
        followDriverMove(console);
        showIfChanged(console);
    }
    lastPumped_ = Clock::now();
    throwIfClosed();
    idleQueries_ = active ? 0 : std::min(idleQueries_ + 1, settledIdleQueries);
    pace_.restart(lastPumped_);
}

void WindowHost::speakerWait(Console& console) {
    throwIfClosed();
    if (Clock::now() - lastPumped_ >= liveDuringSound) {
        keepWindowLive(console);
        throwIfClosed();
    }
    // With the clock stopped there is no step to wait for; the time of one keeps a program
    // that waits on a stopped clock from spinning.
    if (!sound_ || !console.speaker.clockRunning()) {
        std::this_thread::sleep_for(oneStep);
        pace_.restart(Clock::now());
        return;
    }
    sound_->clockMayHaveStarted();
    sound_->waitForStep(speakerWaitSlice_ms);
    pace_.restart(Clock::now());
}

void WindowHost::drawingTime(Console& console, double time_us) {
    if (!pace_.add(time_us)) return;
    const Clock::time_point due = pace_.due(Clock::now());
    for (;;) {
        Clock::time_point now = Clock::now();
        if (now - lastPaced_ >= frameInterval_) {
            // Once a frame: the events (close, Alt+Enter, a resize) and the page as it is now.
            lastPaced_ = now;
            keepWindowLive(console);
            throwIfClosed();
            now = Clock::now();
        }
        if (now >= due) return;
        std::this_thread::sleep_until(std::min(due, lastPaced_ + frameInterval_));
    }
}

void WindowHost::keepWindowLive(Console& console) {
    pumpEvents(console);
    followDriverMove(console);
    showIfChanged(console);
    lastPumped_ = Clock::now();
}

void WindowHost::throwIfClosed() const {
    if (closeRequested_) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0};
}

bool WindowHost::pumpEvents(Console& console, bool newBatch) {
    if (newBatch) clicks_.startBatch();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(console, event);
        any = true;
    }
    keys_.endOfEvents();
    return any;
}

void WindowHost::handleEvent(Console& console, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (hostPointerHidden_) SDL_ShowCursor(SDL_ENABLE);
                    hostPointerHidden_ = false;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            break;
        case SDL_MOUSEMOTION:
            pointerAt(console, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointerAt(console, event.button.x, event.button.y);
            if (auto button = driverButton(event.button.button))
                clicks_.button(console.mouse, *button, event.type == SDL_MOUSEBUTTONDOWN, Clock::now());
            break;
        case SDL_KEYDOWN:
            switch (windowCommandOf(event.key.keysym)) {
                case WindowCommand::toggleFullScreen:
                    if (!event.key.repeat) toggleFullScreen();
                    break;
                case WindowCommand::screenshot:
                    if (!event.key.repeat) takeScreenshot(console);
                    break;
                case WindowCommand::none:
                    for (const Key& key : keys_.keyDown(event.key.keysym)) console.keyboard.press(key);
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            for (const Key& key : keys_.text(event.text.text, static_cast<std::uint16_t>(SDL_GetModState())))
                console.keyboard.press(key);
            break;
        default:
            break;
    }
}

void WindowHost::pointerAt(Console& console, int x, int y) {
    const PixelRect place = picture_->placeFor(pictureWidth_px(console));
    const double x_px = x * picture_->drawablePerPointX(), y_px = y * picture_->drawablePerPointY();
    // Over the picture the driver's own pointer shows; over the bars, the host's.
    const bool overPicture = place.contains(x_px, y_px);
    if (overPicture != hostPointerHidden_) {
        SDL_ShowCursor(overPicture ? SDL_DISABLE : SDL_ENABLE);
        hostPointerHidden_ = overPicture;
    }
    Mouse& mouse = console.mouse;
    const PointerLimits limits{mouse.xLeast(), mouse.xGreatest(), mouse.yLeast(), mouse.yGreatest()};
    const PointerUnits units = unitsAtPoint(x_px, y_px, place, mouse.textMode(), limits);
    // Moving to where the pointer already is would redraw the text pointer for nothing.
    if (units.x != mouse.x() || units.y != mouse.y()) mouse.hostMove(units.x, units.y);
}

void WindowHost::followDriverMove(Console& console) {
    Mouse& mouse = console.mouse;
    if (mouse.driverMoveCount() == driverMovesSeen_) return;
    driverMovesSeen_ = mouse.driverMoveCount();
    // The host pointer is moved only while it is over this window: taking it from wherever
    // the player has it on the desktop would be rude.
    if (SDL_GetMouseFocus() != window_) return;
    const PixelRect place = picture_->placeFor(pictureWidth_px(console));
    const DrawablePoint point = pointOfUnits({mouse.x(), mouse.y()}, place, mouse.textMode());
    // The nearest whole point lies inside the cell or pixel whenever one is over a point wide.
    SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(point.x_px / picture_->drawablePerPointX())),
                          static_cast<int>(std::lround(point.y_px / picture_->drawablePerPointY())));
}

bool WindowHost::showIfChanged(Console& console, bool now) {
    const bool text = console.mode() == DisplayMode::text80x25;
    const std::uint64_t changes = text ? console.text.changeCount() : console.graphics.changeCount();
    const Mouse& mouse = console.mouse;
    // In text mode the pointer is in the cells; in graphics mode the display draws it.
    const bool pointerMoved = !text && (mouse.x() != shownPointerX_ || mouse.y() != shownPointerY_ ||
                                        mouse.pointerVisible() != shownPointerVisible_);
    const bool changed = redraw_ || console.mode() != shownMode_ || changes != shownChanges_ || pointerMoved;
    if (!changed) return false;
    const bool onlyExposed = redraw_ && console.mode() == shownMode_ && changes == shownChanges_ && !pointerMoved;
    if (onlyExposed) {
        picture_->reshow();
        redraw_ = false;
        return true;
    }
    const Clock::time_point time = Clock::now();
    if (!now && !redraw_ && time - lastShown_ < minimumShowInterval) return true;  // shown at a later poll
    picture_->show(text ? renderText(console.text) : renderGraphics(console.graphics, &mouse));
    shownMode_ = console.mode();
    shownChanges_ = changes;
    shownPointerX_ = mouse.x();
    shownPointerY_ = mouse.y();
    shownPointerVisible_ = mouse.pointerVisible();
    redraw_ = false;
    lastShown_ = time;
    if (!windowShown_) {
        SDL_ShowWindow(window_);
        windowShown_ = true;
    }
    return true;
}

void WindowHost::modeChanged(Console& console) {
    if (finished_) return;
    redraw_ = true;
    // Before the first picture the window takes the best size for the mode the program
    // settled on; once the player sees it, it keeps the size it has.
    if (windowShown_) return;
    const WindowSize size = defaultSizeFor(pictureWidth_px(console));
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowHost::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
}

void WindowHost::takeScreenshot(Console& console) {
    showIfChanged(console, true);
    std::filesystem::path tried;
    if (writeScreenshot(picture_->shownFrame(), info_.command, tried)) {
        std::cerr << info_.command << ": screenshot written to " << tried.string() << "\n";
    } else {
        std::cerr << info_.command << ": cannot write screenshot " << tried.string() << "\n";
    }
}

double WindowHost::secondsSinceMidnight() { return localSecondsSinceMidnight(); }

void WindowHost::finish(Console& console, const ProgramEnd& how) {
    // The queue was played out when the program let go of the clock; what the device holds
    // still is heard before the window goes.
    if (sound_ && how.reason != ProgramEnd::Reason::hostClosed && !closeRequested_) sound_->drain();
    console.speaker.setPlayOut({});
    sound_.reset();
    finished_ = true;
    // A program that ends before its first poll (no mouse driver) never showed the window:
    // what it wrote on the text screen goes to the terminal it was started from instead.
    if (!windowShown_ && console.mode() == DisplayMode::text80x25) std::cout << textScreenLines(console.text);
}

}  // namespace pc
