#pragma once
// The headless host's script: one command a line, read through up front so that a malformed
// line stops the run before anything happens. A script that is well formed is kept as its own
// text and each line read again as the run reaches it: a parsed line costs several times the
// bytes of its text, and a script may be hundreds of megabytes long.
#include <cstdint>
#include <optional>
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

struct ParseResult;

// Reads every line of `text`, which the result keeps when it is well formed.
ParseResult parse(std::string text);

// A well-formed script, handed out one command line at a time.
class Script {
public:
    Script() = default;  // a script of no lines

    // No command line is left.
    bool empty() const { return at_ >= text_.size(); }
    // The next command line, none when the script is used up.
    std::optional<Line> next();
    // The NAME of every `snap NAME` line, each once, in the order of their bytes; they view
    // the script's own text.
    std::vector<std::string_view> snapNames() const;

private:
    friend ParseResult parse(std::string text);
    // Moves on to the next command line from `at_`, past blank lines and comments.
    void skipToCommand();

    std::string text_;
    std::size_t at_ = 0;                // where the next command line starts
    int number_ = 1;                    // its line number
    std::vector<std::uint32_t> snaps_;  // where each snap's NAME starts in the text
};

struct ParseResult {
    Script script;      // empty when the script is malformed
    int errorLine = 0;  // 0 when the script is well formed
    std::string error;
};

// The run's own file that a snap named `name` would write over ("exit.txt", "final.txt"),
// empty when none: a snap writes NAME.txt, NAME.attr, NAME.png, NAME.idx and NAME.pal in the
// output folder, beside the run's own files (run_files.hpp). Names that differ only in the
// case of their letters are the same here, as on some file systems.
std::string runFileOfSnap(std::string_view name);

}  // namespace pc::script
