#pragma once
// The headless host's script: one command a line, read up front so that a malformed line
// stops the run before anything happens.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/printer.hpp"

namespace pc::script {

struct Move {
    int x, y;
};
struct Button {
    MouseButton button;
    bool down;
};
struct Click {
    int x, y;
};
struct Clicks {
    int count, x, y;
};
// The left button held down at the pointer for `ms` milliseconds of the run's time.
struct Hold {
    int ms;
};
// A keystroke as the script names it; its flags get the lock state when it is delivered.
struct KeyStroke {
    Key key;
};
struct Type {
    std::string text;
};
struct Locks {
    std::uint8_t flags;
};
struct Idle {
    int queries;
};
struct Snap {
    std::string name;
};
struct PrinterSetting {
    PrinterState state;
};
struct FilesSetting {
    bool ok;
};
struct CommandSetting {
    bool ok;
};

using Command = std::variant<Move, Button, Click, Clicks, Hold, KeyStroke, Type, Locks, Idle, Snap, PrinterSetting,
                             FilesSetting, CommandSetting>;

// The longest hold: ten minutes.
constexpr int holdLongest_ms = 600000;

struct Line {
    int number;  // line number in the script, from 1
    Command command;
};

// Whether a command is an input line (one that an input query carries out).
bool isInput(const Command& command);

struct ParseResult {
    std::vector<Line> lines;
    int errorLine = 0;  // 0 when the script is well formed
    std::string error;
};

ParseResult parse(std::string_view text);

}  // namespace pc::script
