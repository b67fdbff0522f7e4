#include "private/window_host.hpp"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/local_clock.hpp"
#include "common/picture.hpp"
#include "common/pointer_mapping.hpp"
#include "common/shown_argument.hpp"
#include "common/text_lines.hpp"
#include "private/opengl_probe.hpp"
#include "private/pictures_folder.hpp"
#include "private/renderer_verdict.hpp"
#include "private/screenshot_file.hpp"

namespace pc {

namespace {

constexpr ScreenSize textScreen_px{720, 400};
constexpr ScreenSize graphicsScreen_px{320, 200};
// How long the title says a note (a screenshot saved, where a printout went).
constexpr auto titleNoteTime = std::chrono::seconds(2);
// At most this often a changed screen is presented; a program drawing between polls is not
// slowed by presenting every small change.
constexpr auto minimumShowInterval = std::chrono::milliseconds(4);
// While the program waits on the speaker, the window is looked after this often.
constexpr auto liveDuringSound = std::chrono::milliseconds(15);
constexpr int speakerWaitSlice_ms = 20;
const auto oneStep = std::chrono::duration<double>(1.0 / stepClock_hz);
// How long after the window first shows the sound device is opened, unless a tune needs it
// sooner: opening it (tens of milliseconds with a sound server) would hold up the first
// picture, which the desktop draws only once the window is mapped.
constexpr auto soundAfterFirstPicture = std::chrono::milliseconds(50);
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
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate_hz));
}

WindowSize defaultSizeFor(ScreenSize screen, Scaling scaling) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    return defaultWindowSize(screen, scaling, static_cast<int>(usable.w * defaultWindowShare),
                             static_cast<int>(usable.h * defaultWindowShare));
}

std::vector<PixelRect> usableDisplays() {
    std::vector<PixelRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

// The title in UTF-8 ("Plumwick — screenshot saved"). On X the desktop reads the UTF-8 name,
// which the X library writes only while the character type is UTF-8; a program that never
// chose a locale runs in "C", so for the call it is switched and put back. A plain ASCII title
// is set as it is: switched, the old-style name would be stored in the locale's own encoding,
// which nothing that reads that name can decode.
void setTitle(SDL_Window* window, const std::string& title) {
    const bool ascii =
        std::all_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    const std::string before = now ? now : "C";
    const bool switched = !ascii && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    SDL_SetWindowTitle(window, title.c_str());
    if (switched) std::setlocale(LC_CTYPE, before.c_str());
}

const WindowSize minimumWindow{graphicsScreen_px.width_px, graphicsScreen_px.width_px * 3 / 4};

}  // namespace

WindowHost::WindowHost(const HostOptions& console, const WindowOptions& options, const ProgramInfo& info)
    : info_(info),
      mute_(console.mute || !info.sound),
      scaling_(options.scaling),
      stateFile_(windowStateFile(info.title)),
      speech_(info, options.speak) {
    // A signal does not interrupt SDL's wait for events; an event of no meaning ends it, and
    // the poll then finds the signal taken.
    endSignals_ = std::make_unique<EndSignals>([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    const WindowSize size = defaultSizeFor(textScreen_px, scaling_);
    const std::vector<PixelRect> displays = usableDisplays();
    // A new window: centred on the first display.
    const PixelRect first = displays.empty() ? PixelRect{0, 0, size.width, size.height} : displays.front();
    WindowState place{first.x_px + (first.width_px - size.width) / 2, first.y_px + (first.height_px - size.height) / 2,
                      size.width, size.height, false};
    std::string ignored;
    const auto last = stateFile_ ? readWindowState(*stateFile_, &ignored) : std::nullopt;
    noteIgnored(ignored);
    if (last) {
        // Where the last run left it, on whatever displays there are now.
        place = fitToDisplays(*last, displays, minimumWindow);
        remembered_ = true;
    }
    // --fullscreen and --windowed are for this run: unless the player switches, the next run
    // starts as the last one without them ended.
    rememberedFullScreen_ = place.fullScreen;
    fullScreenForThisRun_ = options.fullscreen || options.windowed;
    if (options.fullscreen) place.fullScreen = true;
    if (options.windowed) place.fullScreen = false;
    windowed_ = place;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(info_.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + ")");
    goneWatch_ = std::make_unique<WindowGoneWatch>(window_);
    SDL_SetWindowMinimumSize(window_, minimumWindow.width, minimumWindow.height);
    // Full screen where nothing makes it so (no window manager): the window fills its display
    // itself, rather than drawing a full screen's picture into a window that kept its size.
    if (place.fullScreen && !fullScreenHonoured(window_)) {
        SDL_SetWindowFullscreen(window_, 0);
        fillDisplay();
    }
    if (info_.icon.size_px > 0) {
        // SDL copies the picture into the window's icon; it only reads the bytes.
        const int side = info_.icon.size_px;
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(info_.icon.rgb), side, side,
                                                               24, side * 3, SDL_PIXELFORMAT_RGB24);
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    frameInterval_ = displayFrameInterval();
    const char* renderDriver = std::getenv("SDL_RENDER_DRIVER");
    bool openGlFound = false;
    if (!rendererAsked(options.renderer, renderDriver)) {
        const std::optional<std::filesystem::path> verdictFile = rendererVerdictFile(info_.title);
        const auto remembered =
            verdictFile ? readRendererVerdict(*verdictFile, std::filesystem::file_time_type::clock::now(), &ignored)
                        : std::nullopt;
        noteIgnored(ignored);
        openGlFound = remembered && remembered->verdict.opengl;
        // This run keeps the renderer it starts with: SDL would make the window anew to put
        // OpenGL on it. A new verdict is for the next start.
        if (verdictFile && (!remembered || remembered->stale)) probeFor_ = verdictFile;
        // A graphics driver gone bad since the probe can take the program down as OpenGL
        // starts (the display's error ends it): until OpenGL has started, the verdict is taken
        // back, so that the next start probes again in a child process instead.
        if (openGlFound) {
            std::error_code notRemoved;
            std::filesystem::remove(*verdictFile, notRemoved);
        }
    }
    try {
        picture_ = std::make_unique<WindowPicture>(window_, scaling_,
                                                   rendererRequest(options.renderer, renderDriver, openGlFound));
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    if (const std::string& note = picture_->fallbackNote(); !note.empty())
        std::cerr << info_.command << ": " << note << "\n";
    if (openGlFound) checkOpenGlVerdict();
}

void WindowHost::checkOpenGlVerdict() {
    // OpenGL found on a graphics card at an earlier start, but not to be had now (a probe after
    // the first picture finds out what is), or drawn by a software rasteriser now (the card's
    // driver went): the next start is not to take it. This run keeps what it has.
    SDL_RendererInfo made{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(window_), &made) != 0 || std::string_view(made.name) != "opengl") {
        if (!probeFor_) probeFor_ = rendererVerdictFile(info_.title);
        return;
    }
    // OpenGL started: what draws it now is the verdict for the next start.
    const RendererVerdict now = verdictOnProbe(currentGlRenderer());
    if (const auto file = rendererVerdictFile(info_.title); file && writeRendererVerdict(*file, now)) probeFor_.reset();
}

WindowHost::~WindowHost() {
    probe_.reset();
    endSignals_.reset();
    sound_.reset();
    if (goneWatch_ && goneWatch_->connectionLost()) {
        // The display's connection was cut from outside: letting the window and SDL's video go
        // would wait on it for ever. They are left to the process's end, which is near.
        (void)picture_.release();
        return;
    }
    picture_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    // Only now: a window destroyed from outside still raises errors as SDL lets it go.
    goneWatch_.reset();
}

void WindowHost::attach(Console& console) { driverMovesSeen_ = console.mouse.driverMoveCount(); }

void WindowHost::startSound(Console& console) {
    if (sound_ || finished_) return;
    soundDue_.reset();
    sound_ = std::make_unique<SpeakerOutput>(console.speaker, mute_);
    if (!mute_ && !sound_->audible())
        std::cerr << info_.command << ": no sound device, so " << info_.title << " plays without sound\n";
}

void WindowHost::startSoundIfDue(Console& console, bool clockRunning, Clock::time_point now) {
    if (!sound_ && (clockRunning || (soundDue_ && now >= *soundDue_))) startSound(console);
}

ScreenSize WindowHost::screenOf(const Console& console) const {
    return console.mode() == DisplayMode::text80x25 ? textScreen_px : graphicsScreen_px;
}

void WindowHost::inputQuery(Console& console, InputQueryKind) {
    throwIfClosed();
    waitingOnSpeaker_ = false;
    settleTitle();
    const Clock::time_point now = Clock::now();
    input_.releaseDue(console, now);
    const bool clockRunning = console.speaker.clockRunning();
    startSoundIfDue(console, clockRunning, now);
    if (sound_ && clockRunning) sound_->clockMayHaveStarted();
    followDriverMove(console);
    // What the program drew since its last poll is shown before any sleep.
    bool active = showIfChanged(console);
    std::optional<Clock::time_point> deadline = input_.nextRelease();
    for (const auto& due : {titleBackAt_, soundDue_})
        if (due && (!deadline || *due < *deadline)) deadline = due;
    const bool busy = clockRunning || pace_.owing();
    // Said before the sleep, which may last until the player's next move.
    speech_.polled(console, !active && settle_.waitingForPlayer(busy));
    const int sleep_ms = active ? 0 : settle_.sleepFor(busy, deadline, now);
    if (sleep_ms == 0) {
        active |= pumpEvents(console);
    } else {
        // Sleep on the window's events (the wait takes waiting ones first); settled, with no
        // limit: the player's next move, the window's own events or an end signal wake it.
        SDL_Event event;
        const int got =
            sleep_ms == SettledPoll::noLimit ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, sleep_ms);
        if (got) {
            input_.startBatch();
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
    settle_.polled(active);
    pace_.restart(lastPumped_);
}

void WindowHost::speakerWait(Console& console) {
    throwIfClosed();
    settle_.timeRead();
    if (!waitingOnSpeaker_) {
        // What the program drew before the wait (an answer's verdict before its tune) is
        // seen as the wait starts, not a look of the window later.
        waitingOnSpeaker_ = true;
        showIfChanged(console, true);
    }
    if (Clock::now() - lastPumped_ >= liveDuringSound) {
        keepWindowLive(console);
        throwIfClosed();
    }
    startSoundIfDue(console, console.speaker.clockRunning(), Clock::now());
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
    waitingOnSpeaker_ = false;
    if (!pace_.add(time_us)) return;
    // A tune the program started before drawing is timed from now, not from its next poll.
    if (console.speaker.clockRunning()) {
        startSound(console);
        sound_->clockMayHaveStarted();
    }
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

void WindowHost::waitOutside(Console& console, int max_ms) {
    throwIfClosed();
    waitingOnSpeaker_ = false;
    if (console.speaker.clockRunning()) {
        startSound(console);
        sound_->clockMayHaveStarted();
    }
    keepWindowLive(console);
    if (max_ms > 0 && SDL_WaitEventTimeout(nullptr, max_ms)) keepWindowLive(console);
    throwIfClosed();
}

void WindowHost::keepWindowLive(Console& console) {
    settleTitle();
    pumpEvents(console);
    followDriverMove(console);
    showIfChanged(console);
    lastPumped_ = Clock::now();
}

bool WindowHost::closing() const { return closeRequested_ || endSignals_->taken() != 0; }

void WindowHost::throwIfClosed() const {
    if (const int signal = endSignals_->taken()) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0, signal};
    if (closeRequested_) throw ProgramEnd{ProgramEnd::Reason::hostClosed, 0};
}

void WindowHost::settleTitle() {
    if (!titleBackAt_ || Clock::now() < *titleBackAt_) return;
    titleBackAt_.reset();
    setTitle(window_, info_.title);
}

void WindowHost::noteWindowed() {
    if (filled_ || SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void WindowHost::rememberState() {
    if (!stateFile_) return;
    noteWindowed();
    WindowState state = windowed_;
    state.fullScreen = fullScreenForThisRun_ ? rememberedFullScreen_ : fullScreen();
    writeWindowState(*stateFile_, state);
}

bool WindowHost::pumpEvents(Console& console, bool newBatch) {
    if (newBatch) input_.startBatch();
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
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (hostPointerHidden_) SDL_ShowCursor(SDL_ENABLE);
                    hostPointerHidden_ = false;
                    break;
                case SDL_WINDOWEVENT_MOVED: noteWindowed(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    noteWindowed();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: redraw_ = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
        case SDL_MOUSEMOTION: pointerAt(console, event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointerAt(console, event.button.x, event.button.y);
            if (auto button = driverButton(event.button.button))
                input_.buttonInBatch(console, *button, event.type == SDL_MOUSEBUTTONDOWN, Clock::now());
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
                    for (const Key& key : keys_.keyDown(event.key.keysym)) {
                        if (!isSpeechKey(key))
                            speech_.keyed(console, input_.key(console, key, Clock::now()));
                        else if (!event.key.repeat)
                            speech_.toggle(console);
                    }
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            for (const Key& key : keys_.text(event.text.text, static_cast<std::uint16_t>(SDL_GetModState())))
                speech_.keyed(console, input_.key(console, key, Clock::now()));
            break;
        default: break;
    }
}

void WindowHost::pointerAt(Console& console, int x, int y) {
    const PixelRect place = picture_->placeFor(screenOf(console));
    const double x_px = x * picture_->drawablePerPointX(), y_px = y * picture_->drawablePerPointY();
    // Over the picture the driver's own pointer shows; over the bars, the host's.
    const bool overPicture = place.contains(x_px, y_px);
    if (overPicture != hostPointerHidden_) {
        SDL_ShowCursor(overPicture ? SDL_DISABLE : SDL_ENABLE);
        hostPointerHidden_ = overPicture;
    }
    const Mouse& mouse = console.mouse;
    const PointerUnits units = pointerUnitsOver(mouse, x_px, y_px, place);
    // Moving to where the pointer already is would redraw the text pointer for nothing.
    if (units.x != mouse.x() || units.y != mouse.y()) input_.pointerAt(console, units);
}

void WindowHost::followDriverMove(Console& console) {
    Mouse& mouse = console.mouse;
    if (mouse.driverMoveCount() == driverMovesSeen_) return;
    driverMovesSeen_ = mouse.driverMoveCount();
    // The host pointer is moved only while it is over this window: taking it from wherever
    // the player has it on the desktop would be rude.
    if (SDL_GetMouseFocus() != window_) return;
    const PixelRect place = picture_->placeFor(screenOf(console));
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
    if (text) {
        textPicture_.update(console.text);
        picture_->show(textPicture_.picture());
    } else {
        renderGraphics(console.graphics, &mouse, graphicsPicture_);
        picture_->show(graphicsPicture_);
    }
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
        soundDue_ = time + soundAfterFirstPicture;
        if (probeFor_) probe_ = std::make_unique<RendererProbe>(*probeFor_, info_.command);
    }
    return true;
}

void WindowHost::modeChanged(Console& console) {
    if (finished_) return;
    redraw_ = true;
    // Before the first picture the window takes the best size for the mode the program
    // settled on; once the player sees it, it keeps the size it has.
    if (windowShown_ || remembered_) return;
    const WindowSize size = defaultSizeFor(screenOf(console), scaling_);
    if (filled_) {
        // Full screen already: the size is the one to come back to, centred as below.
        SDL_Rect display{};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        windowed_ = {display.x + (display.w - size.width) / 2, display.y + (display.h - size.height) / 2, size.width,
                     size.height, windowed_.fullScreen};
        return;
    }
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    windowed_.width = size.width;
    windowed_.height = size.height;
    noteWindowed();
}

void WindowHost::toggleFullScreen() {
    fullScreenForThisRun_ = false;  // the player's own choice is remembered
    redraw_ = true;
    if (filled_) {
        leaveFilledDisplay();
        return;
    }
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (!full && !fullScreenHonoured(window_)) {
        fillDisplay();
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool WindowHost::fullScreen() const { return filled_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void WindowHost::fillDisplay() {
    noteWindowed();  // where it comes back to
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
    filled_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

void WindowHost::leaveFilledDisplay() {
    filled_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

bool WindowHost::noteIgnored(const std::string& line) const {
    if (line.empty()) return false;
    std::cerr << info_.command << ": " << line << "\n";
    return true;
}

void WindowHost::takeScreenshot(Console& console) {
    showIfChanged(console, true);
    std::filesystem::path tried;
    std::string why;
    std::string ignored;
    const std::filesystem::path folder = picturesFolder(&ignored);
    // Said at the first screenshot only: the player knows by then, and the file stays as it is.
    if (!userDirsNoted_) userDirsNoted_ = noteIgnored(ignored);
    if (writeScreenshot(picture_->shownPicture(), folder, info_.command, tried, why)) {
        std::cerr << info_.command << ": screenshot written to " << shownArgument(tried.string()) << "\n";
        note("screenshot saved");
    } else {
        std::cerr << info_.command << ": cannot write screenshot " << shownArgument(tried.string()) << ": " << why
                  << "\n";
    }
}

void WindowHost::note(const std::string& text) {
    if (!window_) return;
    setTitle(window_, info_.title + " \u2014 " + text);
    titleBackAt_ = Clock::now() + titleNoteTime;
}

double WindowHost::secondsSinceMidnight() {
    settle_.timeRead();
    return localSecondsSinceMidnight();
}

void WindowHost::finish(Console& console, const ProgramEnd& how) {
    // Notes the program left queued sound to their end, the window live meanwhile, and what
    // the device holds still is heard before the window goes; closing the window cuts them.
    if (console.speaker.clockRunning() && how.reason != ProgramEnd::Reason::hostClosed && !closing())
        startSound(console);
    if (sound_ && how.reason != ProgramEnd::Reason::hostClosed && !closing()) {
        sound_->playOut([this, &console] {
            if (Clock::now() - lastPumped_ >= liveDuringSound) keepWindowLive(console);
            return !closing();
        });
        if (!closing()) sound_->drain();
    }
    sound_.reset();
    console.speaker.stopClock();
    finished_ = true;
    if (windowShown_) rememberState();
    // A program that ends before its first poll (no mouse driver) never showed the window:
    // what it wrote on the text screen goes to the terminal it was started from instead.
    if (!windowShown_ && console.mode() == DisplayMode::text80x25) std::cout << textScreenLines(console.text);
}

}  // namespace pc
