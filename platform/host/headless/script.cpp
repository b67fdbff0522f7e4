#include "script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

namespace pc::script {

namespace {

constexpr int maxClicks = 65535;
constexpr int maxIdleQueries = 1'000'000;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<int> integer(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<MouseButton> buttonNamed(const std::string& name) {
    if (name == "left") return MouseButton::left;
    if (name == "right") return MouseButton::right;
    if (name == "middle") return MouseButton::middle;
    return std::nullopt;
}

std::optional<Key> keyNamed(const std::string& name) {
    if (name.size() == 1 && name[0] > 32 && name[0] < 127) return keyForCharacter(name[0]);
    const std::string n = lower(name);
    if (n == "enter") return keyForCharacter('\r');
    if (n == "esc") return keyForCharacter('\x1b');
    if (n == "backspace") return keyForCharacter('\b');
    if (n == "tab") return keyForCharacter('\t');
    if (n == "space") return keyForCharacter(' ');
    if (n == "ctrl+c") return Key{3, scancode::c, keyflag::ctrl};
    if (n == "ctrl+break") return Key{0, scancode::scrollLockBreak, keyflag::ctrl | keyflag::extended};
    if (n == "ctrl+scrolllock") return Key{0, scancode::scrollLockBreak, keyflag::ctrl};
    return std::nullopt;
}

// Snapshot names become file names in the output folder, so they stay plain.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// Parses one non-blank, non-comment line; returns an error message or the command.
// NOLINTNEXTLINE(readability-function-size): a branch per command word, read as the language.
std::variant<Command, std::string> parseLine(std::string_view raw) {
    const auto w = words(raw);
    if (w.empty()) return std::string("a line of control characters only");
    const std::string& verb = w[0];
    auto wantArgs = [&](std::size_t n) { return w.size() == n + 1; };
    auto ints = [&](std::size_t from, std::size_t n) -> std::optional<std::vector<int>> {
        std::vector<int> values;
        for (std::size_t i = from; i < from + n; ++i) {
            auto v = integer(w[i]);
            if (!v) return std::nullopt;
            values.push_back(*v);
        }
        return values;
    };
    if (verb == "move" || verb == "click") {
        if (!wantArgs(2)) return verb + " needs X and Y";
        auto v = ints(1, 2);
        if (!v) return verb + ": X and Y must be whole numbers";
        if (verb == "move") return Command{Move{(*v)[0], (*v)[1]}};
        return Command{Click{(*v)[0], (*v)[1]}};
    }
    if (verb == "clicks") {
        if (!wantArgs(3)) return std::string("clicks needs N, X and Y");
        auto v = ints(1, 3);
        // The driver's counters are 16 bits wide: more presses than that before one query
        // would only saturate them.
        if (!v || (*v)[0] < 1 || (*v)[0] > maxClicks)
            return std::string("clicks: N must be a whole number from 1 to 65535, X and Y whole numbers");
        return Command{Clicks{(*v)[0], (*v)[1], (*v)[2]}};
    }
    if (verb == "hold") {
        auto ms = wantArgs(1) ? integer(w[1]) : std::nullopt;
        if (!ms || *ms < 1 || *ms > holdLongest_ms)
            return std::string("hold needs MS, a whole number from 1 to 600000");
        return Command{Hold{*ms}};
    }
    if (verb == "down" || verb == "up") {
        if (!wantArgs(1)) return verb + " needs a button: left, right or middle";
        auto b = buttonNamed(w[1]);
        if (!b) return "unknown button '" + w[1] + "' (left, right or middle)";
        return Command{Button{*b, verb == "down"}};
    }
    if (verb == "key") {
        // "key" followed by exactly one blank and a name; a lone character may be any printable one.
        std::string_view rest = raw.substr(raw.find("key") + 3);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (rest.size() >= 2 && rest[0] == ' ') rest.remove_prefix(1);
        auto k = keyNamed(rest == " " ? std::string("space") : std::string(rest));
        if (!k) return "unknown key '" + std::string(rest) + "'";
        return Command{KeyStroke{*k}};
    }
    if (verb == "type") {
        std::string_view rest = raw.substr(raw.find("type") + 4);
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        if (rest.size() < 2 || rest[0] != ' ') return std::string("type needs a text");
        rest.remove_prefix(1);
        for (char c : rest)
            if (static_cast<unsigned char>(c) < 32 || c == 127)
                return std::string("type: the text has a control character");
        return Command{Type{std::string(rest)}};
    }
    if (verb == "locks") {
        if (!wantArgs(1)) return std::string("locks needs none, num, caps or num+caps");
        const std::string l = lower(w[1]);
        if (l == "none") return Command{Locks{0}};
        if (l == "num") return Command{Locks{keyflag::numLock}};
        if (l == "caps") return Command{Locks{keyflag::capsLock}};
        if (l == "num+caps" || l == "caps+num") return Command{Locks{keyflag::numLock | keyflag::capsLock}};
        return "unknown lock state '" + w[1] + "'";
    }
    if (verb == "idle") {
        if (!wantArgs(1)) return std::string("idle needs N");
        auto n = integer(w[1]);
        // A longer wait is more lines: one line must not stall a run for seconds.
        if (!n || *n < 1 || *n > maxIdleQueries) return std::string("idle: N must be a whole number from 1 to 1000000");
        return Command{Idle{*n}};
    }
    if (verb == "snap") {
        if (!wantArgs(1) || !plainName(w[1]))
            return std::string("snap needs a NAME of letters, digits, '_', '-' and '.'");
        return Command{Snap{w[1]}};
    }
    if (verb == "printer") {
        if (!wantArgs(1)) return std::string("printer needs ready, offline, paper-out or fault");
        if (w[1] == "ready") return Command{PrinterSetting{PrinterState::ready}};
        if (w[1] == "offline") return Command{PrinterSetting{PrinterState::offline}};
        if (w[1] == "paper-out") return Command{PrinterSetting{PrinterState::paperOut}};
        if (w[1] == "fault") return Command{PrinterSetting{PrinterState::fault}};
        return "unknown printer state '" + w[1] + "'";
    }
    if (verb == "files" || verb == "command") {
        if (!wantArgs(1) || (w[1] != "ok" && w[1] != "fail")) return verb + " needs ok or fail";
        if (verb == "files") return Command{FilesSetting{w[1] == "ok"}};
        return Command{CommandSetting{w[1] == "ok"}};
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

bool isInput(const Command& command) {
    return std::holds_alternative<Move>(command) || std::holds_alternative<Button>(command) ||
           std::holds_alternative<Click>(command) || std::holds_alternative<Clicks>(command) ||
           std::holds_alternative<Hold>(command) || std::holds_alternative<KeyStroke>(command) ||
           std::holds_alternative<Type>(command) || std::holds_alternative<Idle>(command);
}

ParseResult parse(std::string_view text) {
    ParseResult result;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // Every blank the word splitter knows, form feed and vertical tab included.
        const auto first = line.find_first_not_of(" \t\r\f\v");
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        line.remove_prefix(first);
        auto parsed = parseLine(line);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            result.errorLine = number;
            result.error = *error;
            result.lines.clear();
            return result;
        }
        result.lines.push_back({number, std::get<Command>(parsed)});
        if (end == text.size()) break;
    }
    return result;
}

}  // namespace pc::script
