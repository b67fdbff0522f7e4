/*
 * Joins the devices of the machine to a host that supplies input, time and waiting. Keyboard and
 * mouse reads call back through hooks into inputQuery, where the host can deliver input and a
 * pending break ends the program by exception. Printing and line input go to the text or the
 * graphics screen, whichever the current mode selects.
 */
#include "platform/console.hpp"

#include <chrono>
#include <thread>

namespace pc {

namespace {

// Each key read is an input query, so the host keeps delivering input while the line is typed.
template <class Screen>
std::string typedLine(Keyboard& keyboard, LineInput<Screen>& input) {
    // A key that does not finish the line loops again, so the way out without a line is an
    // exception, such as the break key's from the query hook.
    for (;;) {
        if (const std::optional<Key> key = keyboard.takeKey())
            if (std::optional<std::string> line = input.press(key->ch)) return *line;
    }
}

}  // namespace

Console::Console(Host& host, const ConsoleSettings& settings)
    : mouse(text), drive(settings.driveC), commands(drive, text), host_(host) {
    mouse.setInstalled(settings.mouseInstalled);
    // These hooks keep this object's address, so the console must stay where it is while its
    // devices are in use.
    keyboard.setQueryHook([this] { inputQuery(InputQueryKind::keyboard); });
    mouse.setQueryHook([this] { inputQuery(InputQueryKind::mouse); });
    printer.setWaiter([this](int max_ms) { host_.waitOutside(*this, max_ms); });
    graphics.setDrawingHook([this](double time_us) { host_.drawingTime(*this, time_us); });
}

void Host::waitOutside(Console&, int max_ms) { std::this_thread::sleep_for(std::chrono::milliseconds(max_ms)); }

void Console::inputQuery(InputQueryKind kind) {
    host_.inputQuery(*this, kind);
    // Checked after the host has had its turn, so a break it delivers in this query takes effect
    // at once.
    if (keyboard.breakPending()) throw ProgramEnd{ProgramEnd::Reason::breakKey, 0};
}

void Console::setMode(DisplayMode mode) {
    mode_ = mode;
    if (mode == DisplayMode::graphics320x200) {
        // The host hears of the new mode before the clear: clearing takes drawing time, and
        // a window shows the new screen meanwhile.
        mouse.setTextMode(false);
        host_.modeChanged(*this);
        graphics.resetPalette();
        graphics.clear(0);
        // With the palette just reset, colour 15 is white again whatever the program had made of
        // it.
        graphics.setTextColour(15);
        return;
    }
    text.reset();
    mouse.setTextMode(true);
    host_.modeChanged(*this);
}

void Console::restoreStartMode() {
    // Without a change of mode nothing is reset, so text already on the screen stays readable.
    if (mode_ != startMode_) setMode(startMode_);
}

void Console::print(std::string_view s) {
    if (mode_ == DisplayMode::text80x25) {
        text.write(s);
    } else {
        graphics.write(s);
    }
}

void Console::printLine(std::string_view s) {
    print(s);
    if (mode_ == DisplayMode::text80x25) {
        text.lineBreak();
    } else {
        graphics.lineBreak();
    }
}

std::string Console::inputLine(std::string_view prompt, const LineInputOptions& options) {
    // Counts the line reads in progress. The destructor takes the count down even when the read is
    // left by an exception.
    struct LineRead {
        int& depth;
        explicit LineRead(int& d) : depth(d) { ++depth; }
        ~LineRead() { --depth; }
        LineRead(const LineRead&) = delete;
        LineRead& operator=(const LineRead&) = delete;
    } reading(lineReads_);
    if (mode_ == DisplayMode::text80x25) {
        LineInput<TextScreen> input(text, prompt, options);
        return typedLine(keyboard, input);
    }
    LineInput<GraphicsScreen> input(graphics, prompt, options);
    return typedLine(keyboard, input);
}

void Console::speakerWait() { host_.speakerWait(*this); }

long Console::secondsSinceMidnight() { return static_cast<long>(host_.secondsSinceMidnight()); }

void Console::end() { throw ProgramEnd{ProgramEnd::Reason::program, 0}; }

void Console::showFatal(const FatalError& error) {
    const bool textMode = mode_ == DisplayMode::text80x25;
    const int column = textMode ? text.cursorColumn() : graphics.cursorColumn();
    // A column other than 1 means a line has been started; it is ended so the message starts on
    // its own.
    if (column != 1) printLine("");
    printLine(std::string(error.what()) + " in " + error.place());
    printLine("Hit any key to return to system");
    // Keys typed before the message must not dismiss it.
    keyboard.flush();
    keyboard.waitKey();
}

}  // namespace pc
