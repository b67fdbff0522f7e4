#pragma once
// Command-line options as tables. Each host and each program owns the options it reads, with
// their lines of --help, as a table; the launcher composes the tables, reads the command line
// through them and writes --help from them, so an option is written once, in the folder of
// what reads it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

struct ProgramInfo;

// A text for --help that may depend on the program: empty leaves its line out.
using HelpText = std::function<std::string(const ProgramInfo&)>;

// The same text for every program.
inline HelpText sameForEvery(std::string text) {
    return [text = std::move(text)](const ProgramInfo&) { return text; };
}

// One line of --help: what is typed and what it does. A text may run over several lines
// ('\n' between them).
struct HelpLine {
    std::string typed = {};  // "--scaling MODE"
    HelpText text = {};
};

// One option. A row with no name holds help lines alone (for options of other tables that a
// program takes without use, listed where the program's own are).
struct Option {
    std::string name = {};   // "--scaling"
    std::string alias = {};  // another name for it ("-h"), or empty
    bool takesValue = false;
    // Why `value` is not one the option takes, as the line after the program's name ("--clock
    // wants HH:MM:SS, not '25:00'"); empty when it is. Checked as the option is read; none
    // takes any value.
    std::function<std::string(const std::string& value)> check = {};
    // Why the program refuses the option (it lacks what the option is for), as the line after
    // the program's name; empty when it takes it. A refused option is left out of its help.
    std::function<std::string(const ProgramInfo&)> refused = {};
    std::vector<HelpLine> help = {};
    // Not 0: the value names a file of the player's, which the launcher reads (a regular file
    // of at most this many bytes) before any host opens and hands over with the options
    // (GivenOptions::file), so that the program opens nothing itself and a page can hand it
    // a file the player picked; one that cannot be read ends the command with status 2.
    std::size_t fileLimit_bytes = 0;
};

// What a command line gave: each option by its name (never its alias), with its value, empty
// for a switch; an option given twice keeps its last value.
class GivenOptions {
public:
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::optional<std::string> value(std::string_view name) const {
        const std::string* found = find(name);
        return found ? std::optional<std::string>(*found) : std::nullopt;
    }
    void give(const std::string& name, std::string value) {
        for (auto& [given, last] : given_)
            if (given == name) {
                last = std::move(value);
                return;
            }
        given_.emplace_back(name, std::move(value));
    }
    // The bytes of the file an option that names one names (Option::fileLimit_bytes), once
    // the launcher has read it; none before, or for any other option.
    const std::string* file(std::string_view name) const {
        for (const auto& [given, bytes] : files_)
            if (given == name) return &bytes;
        return nullptr;
    }
    void giveFile(const std::string& name, std::string bytes) { files_.emplace_back(name, std::move(bytes)); }
    // The names given, in the order each was first given.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& given : given_) all.push_back(given.first);
        return all;
    }

private:
    const std::string* find(std::string_view name) const {
        for (const auto& [given, value] : given_)
            if (given == name) return &value;
        return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::pair<std::string, std::string>> files_;
};

struct OptionTable {
    std::vector<Option> options = {};  // in the order of --help
    // Groups of options of which at most one may be given ("choose one of --fullscreen and
    // --windowed").
    std::vector<std::vector<std::string>> oneOf = {};
    // Why the options given make no sense together ("--out goes with --headless SCRIPT"),
    // as the line after the program's name; empty when they do. None: any together.
    std::function<std::string(const GivenOptions&)> together = {};
    // Closing lines of --help (after the options and a blank line), each ending in '\n'.
    std::string note = {};
};

}  // namespace pc
