#include "script_player.hpp"

#include <chrono>
#include <cmath>

#include "platform/console.hpp"

namespace pc {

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

// The run's time on the input feed's clock, for a keyboard click's release: whole
// microseconds, which 100 ms is exactly.
InputFeed::Clock::time_point onFeedClock(std::int64_t units) {
    constexpr std::int64_t unitsPerMicrosecond = unitsPerSecond / 1'000'000;
    return InputFeed::Clock::time_point{} + std::chrono::microseconds(units / unitsPerMicrosecond);
}

}  // namespace

ScriptPlayer::ScriptPlayer(script::ParseResult script, long clockStart_s, RunObserver* observer)
    : script_(std::move(script.script)), clockStart_s_(clockStart_s), observer_(observer ? observer : &quiet_) {}

void ScriptPlayer::attach(Console& console) {
    console_ = &console;
    // Virtual time: every step runs on the program's thread, at its speaker waits and polls.
    console.speaker.keepToOneThread();
    observer_->attached(console);
    console.speaker.setListener(this);
}

void ScriptPlayer::heard(const SpeakerEvent& event) { observer_->heard(event); }

std::optional<std::string> ScriptPlayer::writeFailure() const { return observer_->writeFailure(); }

void ScriptPlayer::completeRelease(Console& console) {
    if (!releasePending_) return;
    releasePending_ = false;
    input_.button(console, MouseButton::left, false);
}

std::int64_t ScriptPlayer::runTime(const Speaker& speaker) const {
    return static_cast<std::int64_t>(speaker.stepCount()) * unitsPerStep + sinceStep_;
}

void ScriptPlayer::passTime(Speaker& speaker, std::int64_t units) {
    sinceStep_ += units;
    while (sinceStep_ >= unitsPerStep) {
        sinceStep_ -= unitsPerStep;
        runStep(speaker);
    }
}

void ScriptPlayer::drawingTime(Console& console, double time_us) {
    passTime(console.speaker, std::llround(time_us * 4.0) * unitsPerQuarterMicrosecond);
}

bool ScriptPlayer::serveHold(Console& console) {
    // A keyboard click holds its button as a hold does, for its time.
    const bool keyboardClick = input_.nextRelease().has_value();
    if (!holdDown_ && !keyboardClick) return false;
    if (runTime(console.speaker) == lastQueryTime_) passTime(console.speaker, heldQuery_units);
    lastQueryTime_ = runTime(console.speaker);
    if (keyboardClick) input_.releaseDue(console, onFeedClock(lastQueryTime_));
    if (holdDown_ && lastQueryTime_ >= holdEnds_) {
        holdDown_ = false;
        input_.button(console, MouseButton::left, false);
    }
    return true;
}

void ScriptPlayer::inputQuery(Console& console, InputQueryKind kind) {
    observer_->queried(console, kind,
                       static_cast<double>(runTime(console.speaker)) / static_cast<double>(unitsPerSecond));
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
    while (const std::optional<script::Line> line = script_.next()) {
        perform(console, line->command);
        if (script::isInput(line->command)) return;
    }
    throw ProgramEnd{ProgramEnd::Reason::scriptUsedUp, 0};
}

void ScriptPlayer::perform(Console& console, const script::Command& command) {
    using namespace script;
    // Button lines keep their order after a click whose release is still waiting.
    if (std::holds_alternative<Button>(command) || std::holds_alternative<Click>(command) ||
        std::holds_alternative<Clicks>(command) || std::holds_alternative<Hold>(command))
        completeRelease(console);
    if (auto* move = std::get_if<Move>(&command)) {
        input_.pointerAt(console, {move->x, move->y});
    } else if (auto* button = std::get_if<Button>(&command)) {
        input_.button(console, button->button, button->down);
    } else if (auto* click = std::get_if<Click>(&command)) {
        input_.pointerAt(console, {click->x, click->y});
        input_.button(console, MouseButton::left, true);
        releasePending_ = true;
        clickReads_ = console.mouse.readCount();
    } else if (auto* clicks = std::get_if<Clicks>(&command)) {
        input_.pointerAt(console, {clicks->x, clicks->y});
        for (int i = 0; i < clicks->count; ++i) {
            input_.button(console, MouseButton::left, true);
            input_.button(console, MouseButton::left, false);
        }
    } else if (auto* hold = std::get_if<Hold>(&command)) {
        input_.button(console, MouseButton::left, true);
        holdDown_ = true;
        holdEnds_ = runTime(console.speaker) + hold->ms * unitsPerMillisecond;
    } else if (auto* stroke = std::get_if<KeyStroke>(&command)) {
        Key key = stroke->key;
        key.flags |= locks_;
        // The keyboard pointer's keys are the host's as on every host, in the run's time.
        input_.key(console, key, onFeedClock(runTime(console.speaker)));
    } else if (auto* typing = std::get_if<Type>(&command)) {
        for (char ch : typing->text) input_.key(console, keyForCharacter(ch, locks_));
    } else if (auto* lockSetting = std::get_if<Locks>(&command)) {
        locks_ = lockSetting->flags;
    } else if (auto* idle = std::get_if<Idle>(&command)) {
        idleLeft_ = idle->queries - 1;  // this query is the first of them
    } else if (auto* snap = std::get_if<Snap>(&command)) {
        observer_->snapped(console, snap->name);
    } else if (auto* printerSetting = std::get_if<PrinterSetting>(&command)) {
        console.printer.setState(printerSetting->state);
    } else if (auto* filesSetting = std::get_if<FilesSetting>(&command)) {
        console.drive.setFailing(!filesSetting->ok);
    } else if (auto* commandSetting = std::get_if<CommandSetting>(&command)) {
        console.commands.setAvailable(commandSetting->ok);
    }
}

void ScriptPlayer::speakerWait(Console& console) { runStep(console.speaker); }

void ScriptPlayer::runStep(Speaker& speaker) { observer_->stepDue(speaker); }

double ScriptPlayer::secondsSinceMidnight() {
    // The clock of the run moves on with virtual time: the speaker's steps and the drawing.
    const std::int64_t time = console_ ? runTime(console_->speaker) : 0;
    return static_cast<double>(clockStart_s_) + static_cast<double>(time) / static_cast<double>(unitsPerSecond);
}

void ScriptPlayer::finish(Console& console, const ProgramEnd& how) {
    // What the program left queued plays to its end in virtual time, as it would be heard.
    Speaker& speaker = console.speaker;
    for (std::uint64_t n = 0; speaker.clockRunning() && n < playOutLimit_steps; ++n) runStep(speaker);
    speaker.stopClock();
    observer_->finished(console, how);
}

}  // namespace pc
