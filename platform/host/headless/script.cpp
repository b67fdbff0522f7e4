/*
 * Turns the text of a run's script into commands, one per line, and hands them out in order.
 * `parse` goes through the whole text with `parseLine` and stops at the first bad line; the
 * commands it builds are dropped, and only the text and the offsets of the snap names are kept.
 * `Script::next` then parses each line a second time when it is asked for. Both passes find their
 * lines with `commandStart` and `lineEnd`, so they see the same bytes and count the same line
 * numbers. `Script` keeps its position either on the first byte of a command or at the end of the
 * text, which is what makes `empty` exact.
 */
#include "script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "run_files.hpp"

namespace pc::script {

namespace {

constexpr int maxClicks = 65535;
constexpr int maxIdleQueries = 1'000'000;

// Every blank the word splitter knows, form feed and vertical tab included.
constexpr std::string_view blanks = " \t\r\f\v";

// The lambda takes an unsigned char because `std::tolower` is undefined for negative values, which
// bytes above 127 would give where char is signed.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The words of a line, as views into it: no command has more than four, so only the first
// five are kept, and `count` says how many there were.
struct Words {
    std::array<std::string_view, 5> word;
    std::size_t count = 0;
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    std::string operator[](std::size_t i) const { return std::string(word[i]); }
};

Words words(std::string_view text) {
    Words out;
    for (std::size_t at = text.find_first_not_of(blanks); at != std::string_view::npos;
         at = text.find_first_not_of(blanks, at)) {
        std::size_t end = text.find_first_of(blanks, at);
        if (end == std::string_view::npos) end = text.size();
        // Words past the fifth are counted but not stored, so a line with too many words still
        // fails the count checks in `parseLine`.
        if (out.count < out.word.size()) out.word[out.count] = text.substr(at, end - at);
        ++out.count;
        at = end;
    }
    return out;
}

// The whole word must be the number: `12x` leaves `end` short of the word's end and is refused, as
// are an empty word, a leading `+` and a value that does not fit an int. A leading minus is
// accepted.
std::optional<int> integer(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Button names must match exactly, case included, unlike the longer key names below.
std::optional<MouseButton> buttonNamed(const std::string& name) {
    if (name == "left") return MouseButton::left;
    if (name == "right") return MouseButton::right;
    if (name == "middle") return MouseButton::middle;
    return std::nullopt;
}

std::optional<Key> keyNamed(const std::string& name) {
    // A lone character is looked up before any lowering, so `A` and `a` stay different keys. The
    // bounds let through 33 to 126; a space has to be spelled `space`.
    if (name.size() == 1 && name[0] > 32 && name[0] < 127) return keyForCharacter(name[0]);
    const std::string n = lower(name);
    if (n == "enter") return keyForCharacter('\r');
    if (n == "esc") return keyForCharacter('\x1b');
    if (n == "backspace") return keyForCharacter('\b');
    if (n == "tab") return keyForCharacter('\t');
    if (n == "space") return keyForCharacter(' ');
    // Shift+Tab is the PC's back-tab: character 0 on the Tab key. The arrows are the grey ones.
    if (n == "shift+tab") return Key{0, scancode::tab, 0};
    if (n == "up") return Key{0, 72, keyflag::extended};
    if (n == "down") return Key{0, 80, keyflag::extended};
    if (n == "left") return Key{0, 75, keyflag::extended};
    if (n == "right") return Key{0, 77, keyflag::extended};
    if (n == "ctrl+c") return Key{3, scancode::c, keyflag::ctrl};
    if (n == "ctrl+break") return Key{0, scancode::scrollLockBreak, keyflag::ctrl | keyflag::extended};
    if (n == "ctrl+scrolllock") return Key{0, scancode::scrollLockBreak, keyflag::ctrl};
    return std::nullopt;
}

// Snapshot names become file names in the output folder, so they stay plain.
bool plainName(const std::string& name) {
    // Refusing a leading dot rules out `.` and `..`, and the character test below leaves no room
    // for a path separator.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// Parses one non-blank, non-comment line; returns an error message or the command. A snap's
// NAME is also left in `snapName`, as a view into the line.
// NOLINTNEXTLINE(readability-function-size): a branch per command word, read as the language.
std::variant<Command, std::string> parseLine(std::string_view raw, std::string_view* snapName = nullptr) {
    const Words w = words(raw);
    if (w.empty()) return std::string("a line of control characters only");
    const std::string verb = w[0];
    // Checked before a word is used by its index: `w.word` has only five places, and those past
    // the count are empty.
    auto wantArgs = [&](std::size_t n) { return w.size() == n + 1; };
    // Reads `n` words starting at word `from`, and gives nothing if even one of them is not a
    // whole number.
    auto ints = [&](std::size_t from, std::size_t n) -> std::optional<std::vector<int>> {
        std::vector<int> values;
        for (std::size_t i = from; i < from + n; ++i) {
            auto v = integer(w.word[i]);
            if (!v) return std::nullopt;
            values.push_back(*v);
        }
        return values;
    };
    if (verb == "move" || verb == "click") {
        if (!wantArgs(2)) return verb + " needs X and Y";
        auto v = ints(1, 2);
        if (!v) return verb + ": X and Y must be whole numbers";
        // Coordinates have no range check here, so negative ones are passed on as they are.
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
        // A wrong number of words is folded into the same empty result as a bad number, so one
        // message serves both.
        auto ms = wantArgs(1) ? integer(w.word[1]) : std::nullopt;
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
        // Trailing blanks go first, including the carriage return of a line that ends in CR LF.
        // For `key A` this leaves a blank and `A`, and the step below takes off the blank.
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (rest.size() >= 2 && rest[0] == ' ') rest.remove_prefix(1);
        auto k = keyNamed(rest == " " ? std::string("space") : std::string(rest));
        if (!k) return "unknown key '" + std::string(rest) + "'";
        return Command{KeyStroke{*k}};
    }
    if (verb == "type") {
        std::string_view rest = raw.substr(raw.find("type") + 4);
        // Only the carriage return of a CR LF ending is dropped; other trailing blanks belong to
        // the text. With one separating blank removed below, `type` followed by two blanks and
        // `hi` types a blank and then `hi`.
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
        auto n = integer(w.word[1]);
        // A longer wait is more lines: one line must not stall a run for seconds.
        if (!n || *n < 1 || *n > maxIdleQueries) return std::string("idle: N must be a whole number from 1 to 1000000");
        return Command{Idle{*n}};
    }
    if (verb == "snap") {
        if (!wantArgs(1) || !plainName(w[1]))
            return std::string("snap needs a NAME of letters, digits, '_', '-' and '.'");
        if (const std::string own = runFileOfSnap(w.word[1]); !own.empty())
            return "snap " + w[1] + ": it would write over the run's own " + own + "; choose another NAME";
        // Set only once the name has passed both checks, so the caller never records the name of a
        // refused snap.
        if (snapName) *snapName = w.word[1];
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
    // Command words are compared with their case, so `Move` ends up here.
    return "unknown command '" + verb + "'";
}

}  // namespace

bool isInput(const Command& command) {
    // The script player carries out lines until one of these comes up and then ends the query.
    // Kinds not listed, such as `Locks` and `Snap`, are performed on the way without using up a
    // query.
    return std::holds_alternative<Move>(command) || std::holds_alternative<Button>(command) ||
           std::holds_alternative<Click>(command) || std::holds_alternative<Clicks>(command) ||
           std::holds_alternative<Hold>(command) || std::holds_alternative<KeyStroke>(command) ||
           std::holds_alternative<Type>(command) || std::holds_alternative<Idle>(command);
}

namespace {

// Where the command line at or after the line start `at` begins (its first non-blank byte),
// past blank lines and comments, whose count is added to `number`; the end of `text` when none
// is left.
std::size_t commandStart(std::string_view text, std::size_t at, int& number) {
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        // A newline is not among the blanks, so on a blank line the search stops at `end`, and
        // with nothing but blanks left it gives `npos`; both fail the test below. For a comment
        // line, an empty line and then two blanks before `move`, the result is the offset of the
        // `m`, with `number` raised by 2.
        const std::size_t first = text.find_first_not_of(blanks, at);
        if (first < end && text[first] != '#') return first;
        at = end + 1;
        ++number;
    }
    return text.size();
}

// A last line without a newline ends at the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

ParseResult parse(std::string text) {
    ParseResult result;
    const std::string_view all = text;
    std::vector<std::uint32_t> snaps;
    int number = 1;
    std::size_t at = commandStart(all, 0, number);
    while (at < all.size()) {
        const std::size_t end = lineEnd(all, at);
        std::string_view snapName;
        auto parsed = parseLine(all.substr(at, end - at), &snapName);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            // The script in the result is left untouched, so a malformed text yields an empty one.
            result.errorLine = number;
            result.error = *error;
            return result;
        }
        // Kept as an offset, not a view: the text is moved into the script below, and a short
        // string's bytes change address when it moves.
        if (!snapName.empty()) snaps.push_back(static_cast<std::uint32_t>(snapName.data() - all.data()));
        if (end == all.size()) break;
        // The increment counts the line just parsed; `commandStart` then adds the blank and
        // comment lines it passes to the same variable.
        at = commandStart(all, end + 1, ++number);
    }
    Script& script = result.script;
    script.text_ = std::move(text);
    script.snaps_ = std::move(snaps);
    // Without this a script of only comments would not count as empty, and `next` would try to
    // parse a comment.
    script.skipToCommand();
    return result;
}

void Script::skipToCommand() { at_ = commandStart(text_, at_, number_); }

std::optional<Line> Script::next() {
    if (empty()) return std::nullopt;
    const std::size_t end = lineEnd(text_, at_);
    // Read through once already: the line is well formed.
    Line line{number_, std::get<Command>(parseLine(std::string_view(text_).substr(at_, end - at_)))};
    if (end == text_.size()) {
        at_ = end;
    } else {
        at_ = end + 1;
        ++number_;
        // Moving on now rather than at the next call lets `empty` turn true as soon as only blanks
        // and comments remain.
        skipToCommand();
    }
    return line;
}

std::vector<std::string_view> Script::snapNames() const {
    const std::string_view all = text_;
    std::vector<std::string_view> names;
    names.reserve(snaps_.size());
    for (const std::uint32_t at : snaps_) {
        // This may be `npos` or lie on a later line when the name ends its own line; the minimum
        // below cuts it back to the line's end.
        std::size_t end = all.find_first_of(blanks, at);
        end = std::min(end, lineEnd(all, at));
        names.push_back(all.substr(at, end - at));
    }
    // `std::unique` drops only neighbouring duplicates, so the sort has to come first. Names that
    // differ in case both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string runFileOfSnap(std::string_view name) {
    const std::string lowered = lower(name);
    // This name is taken with every extension, so the name alone decides, and the first extension
    // serves for the message.
    if (lowered == run_files::finalSnap)
        return std::string(run_files::finalSnap) + std::string(run_files::snapExtensions[0]);
    for (const std::string_view own :
         {run_files::exitText, run_files::soundLog, run_files::printout, run_files::driveC})
        for (const std::string_view extension : run_files::snapExtensions)
            if (lowered + std::string(extension) == own) return std::string(own);
    return {};
}

}  // namespace pc::script
