#include "command_line_tables.hpp"

#include <algorithm>

#include "common/host_entry.hpp"
#include "common/host_options.hpp"

namespace pc {

namespace {

// --help's lines are at most this wide.
constexpr std::size_t helpWidth = 78;

// The switches that ask for a host, with the other hosts': at most one host is asked for.
const OptionTable& hostChoiceTable() {
    static const OptionTable table = [] {
        OptionTable choice;
        std::vector<std::string> askedBy;
        for (const HostEntry& host : hostList()) {
            choice.options.insert(choice.options.end(), host.choice.options.begin(), host.choice.options.end());
            if (!host.askedBy.empty()) askedBy.push_back(host.askedBy);
        }
        std::sort(askedBy.begin(), askedBy.end());
        if (askedBy.size() > 1) choice.oneOf.push_back(askedBy);
        return choice;
    }();
    return table;
}

// The command's own: every program takes them, whatever it runs on.
const OptionTable& commandTable() {
    static const OptionTable table{
        .options = {{.name = "--help", .alias = "-h", .help = {{"-h, --help", sameForEvery("these options")}}},
                    {.name = "--version",
                     .help = {{"--version", sameForEvery("the version, the licence and the fonts' credit")}}}},
    };
    return table;
}

// `text` broken at spaces into lines of at most helpWidth, each ending in '\n'.
std::string wrapped(const std::string& text) {
    std::string lines, line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > helpWidth) {
            lines += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return lines + line + "\n";
}

// Where the program plays when no host is asked for, from the hosts it tries in order.
std::string withNoOption(const ProgramInfo& info) {
    std::vector<const HostEntry*> tried;
    for (const HostEntry& host : hostList())
        if (host.triedUnaskedFor(info)) tried.push_back(&host);
    if (tried.size() == 1) return wrapped("The program " + tried.front()->aloneSaying + ".");
    std::string text = "With no option the program";
    for (std::size_t i = 0; i < tried.size(); ++i)
        text += (i == 0 ? " " : i + 1 == tried.size() ? ", and " : ", ") + tried[i]->listSaying;
    return wrapped(text + ".");
}

}  // namespace

OptionTables commandLineTables(const ProgramInfo& info) {
    OptionTables tables{&hostChoiceTable()};
    for (const HostEntry& host : hostList()) tables.push_back(&host.options);
    tables.push_back(&consoleOptionTable());
    tables.push_back(&info.options);
    tables.push_back(&commandTable());
    return tables;
}

std::string commandHelp(const ProgramInfo& info) {
    return "usage: " + info.command + " [OPTIONS]\n\n" + withNoOption(info) + "\n" +
           helpLines(commandLineTables(info), info);
}

}  // namespace pc
