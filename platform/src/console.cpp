/*
 * Puts the text and graphics screens, keyboard and mouse behind one set of calls and ties them to
 * the host. The current mode picks the screen that printing and typed input go to. The keyboard
 * and mouse query hooks lead to inputQuery, which gives the host its turn and turns a pending
 * break into a thrown ProgramEnd; end throws the same type, so a program stops by unwinding.
 */
#include "platform/console.hpp"

namespace pc {

Console::Console(Host& host, const ConsoleSettings& settings)
    : mouse(text), drive(settings.driveC), commands(drive, text), host_(host) {
    mouse.setInstalled(settings.mouseInstalled);
    // The hooks hold this, so the console must stay at one address while its devices can call
    // them.
    keyboard.setQueryHook([this] { inputQuery(InputQueryKind::keyboard); });
    mouse.setQueryHook([this] { inputQuery(InputQueryKind::mouse); });
    graphics.setDrawingHook([this](double time_us) { host_.drawingTime(*this, time_us); });
}

void Console::inputQuery(InputQueryKind kind) {
    queryKind_ = kind;
    host_.inputQuery(*this);
    // Checked after the host's turn, so a break the host delivers in this very call ends the
    // program at once.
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
        graphics.setTextColour(15);
        return;
    }
    // Here the wipe comes first, so the host is told of a text screen that is already blank.
    text.reset();
    mouse.setTextMode(true);
    host_.modeChanged(*this);
}

void Console::restoreStartMode() {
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

// Asks again with the whole prompt until the typed line holds no comma, then returns it without
// outer blanks: " ab " gives "ab", Enter alone an empty string.
std::string Console::inputLine(std::string_view prompt, int maxChars) {
    const bool textMode = mode_ == DisplayMode::text80x25;
    const int lastColumn = textMode ? TextScreen::columns : GraphicsScreen::columns;
    for (;;) {
        print(prompt);
        print("? ");
        std::string typed;
        for (;;) {
            std::optional<Key> key = keyboard.takeKey();
            if (!key) continue;
            if (key->ch == '\r') break;
            if (key->ch == '\b') {
                if (typed.empty()) continue;
                typed.pop_back();
                // Step back over the last echoed character and blank it.
                int row = textMode ? text.cursorRow() : graphics.cursorRow();
                int column = (textMode ? text.cursorColumn() : graphics.cursorColumn()) - 1;
                // From column 1 the step back lands on the row above: row 6, column 1 becomes row
                // 5, column 80 in text mode.
                if (column < 1) row -= 1, column = lastColumn;
                if (textMode) {
                    text.locate(row, column);
                    text.write(" ");
                    text.locate(row, column);
                } else {
                    graphics.locate(row, column);
                    graphics.write(" ");
                    graphics.locate(row, column);
                }
                continue;
            }
            // A full line drops further characters without echo, while Enter and Backspace,
            // handled above, still work.
            if (key->ch < 32 || static_cast<int>(typed.size()) >= maxChars) continue;
            typed += static_cast<char>(key->ch);
            print(std::string(1, static_cast<char>(key->ch)));
        }
        printLine("");
        const auto first = typed.find_first_not_of(" \t");
        const auto last = typed.find_last_not_of(" \t");
        std::string line = first == std::string::npos ? "" : typed.substr(first, last - first + 1);
        if (line.find(',') == std::string::npos) return line;
        printLine("Redo from start");
    }
}

void Console::speakerWait() { host_.speakerWait(*this); }

long Console::secondsSinceMidnight() { return static_cast<long>(host_.secondsSinceMidnight()); }

void Console::end() { throw ProgramEnd{ProgramEnd::Reason::program, 0}; }

void Console::showFatal(const FatalError& error) {
    const bool textMode = mode_ == DisplayMode::text80x25;
    const int column = textMode ? text.cursorColumn() : graphics.cursorColumn();
    if (column != 1) printLine("");
    printLine(std::string(error.what()) + " in " + error.place());
    printLine("Hit any key to return to system");
    // Keys typed ahead are dropped, or one of them could dismiss the message unread.
    keyboard.flush();
    keyboard.waitKey();
}

}  // namespace pc
