#pragma once
// The PC console: owns every device and routes the program's waits through the host.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/drive.hpp"
#include "platform/errors.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"
#include "platform/line_input.hpp"
#include "platform/mouse.hpp"
#include "platform/page_guide.hpp"
#include "platform/printer.hpp"
#include "platform/speaker.hpp"
#include "platform/text_screen.hpp"

namespace pc {

enum class DisplayMode { text80x25, graphics320x200 };

struct ConsoleSettings {
    std::filesystem::path driveC;  // host folder of drive C
    bool mouseInstalled = true;
};

class Console {
public:
    Console(Host& host, const ConsoleSettings& settings);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    TextScreen text;
    GraphicsScreen graphics;
    Keyboard keyboard;
    Mouse mouse;
    Speaker speaker;
    Printer printer;
    Drive drive;
    CommandProcessor commands;
    PageGuide guide;

    // Display mode. Setting a mode clears its screen (graphics: colour 0 and the default
    // palette) and tells the mouse driver how to report positions.
    DisplayMode mode() const { return mode_; }
    void setMode(DisplayMode mode);
    // Puts back the mode found at start, if the program changed it.
    void restoreStartMode();

    // Writes to the screen of the current mode at its cursor.
    void print(std::string_view text);
    void printLine(std::string_view text);

    // Writes `prompt` and "? " at the cursor of the current mode's screen, then reads a typed
    // line with echo and Backspace editing until Enter gives a line that is taken (see
    // LineInput). Blanks around the text are dropped. By default a line with a comma gets
    // "Redo from start" on a line of its own and the prompt again, and at most 255
    // characters are taken; `options` choose otherwise.
    std::string inputLine(std::string_view prompt, const LineInputOptions& options = {});

    // One pass of a wait on the speaker (see Host::speakerWait).
    void speakerWait();
    // Time of day in whole seconds since midnight.
    long secondsSinceMidnight();

    // True while the program waits for typed keys: a line being read (inputLine) or a key
    // awaited (Keyboard::waitKey, the fatal path's wait). Keys a host keeps for itself at
    // other times (a keyboard pointer's) belong to the program then.
    bool readingTypedKeys() const { return lineReads_ > 0 || keyboard.waitingForKey(); }

    // Ends the program with exit status 0, from anywhere in it.
    [[noreturn]] void end();

    // The fatal path: on a new line the failure's text with its place, then
    // "Hit any key to return to system"; the keyboard is emptied, one key awaited.
    void showFatal(const FatalError& error);

private:
    void inputQuery(InputQueryKind kind);

    Host& host_;
    DisplayMode mode_ = DisplayMode::text80x25;
    DisplayMode startMode_ = DisplayMode::text80x25;
    int lineReads_ = 0;
};

}  // namespace pc
