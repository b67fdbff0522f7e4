/*
 * Reads the words of a command line against option tables and writes those tables' help. Reading
 * stops at the first fault, with the options before it already recorded in the result; rules about
 * options given together are tested only once every word has passed. Whether a program refuses an
 * option is a separate question, asked by refusedOption after reading and by helpLines to leave
 * that option out.
 */
#include "command_line.hpp"

#include <optional>

#include "shown_argument.hpp"

namespace pc {

namespace {

// The column at which an option's text starts; a longer "what is typed" has its text on the
// lines below.
constexpr std::size_t textColumn = 24;

// The first match in table order wins, by name or alias. An option without a name is never found,
// even by its alias, so it can serve only for its help lines.
const Option* optionNamed(const OptionTables& tables, const std::string& name) {
    for (const OptionTable* table : tables)
        for (const Option& option : table->options)
            if (!option.name.empty() && (option.name == name || option.alias == name)) return &option;
    return nullptr;
}

// Why the options given break one of the tables' rules for options given together.
std::string brokenTogether(const GivenOptions& given, const OptionTables& tables) {
    for (const OptionTable* table : tables)
        if (table->together)
            if (std::string why = table->together(given); !why.empty()) return why;
    for (const OptionTable* table : tables)
        for (const std::vector<std::string>& group : table->oneOf) {
            // Groups must list names, not aliases: readCommandLine records an option under its
            // name even when the alias was typed.
            int count = 0;
            for (const std::string& name : group) count += given.has(name) ? 1 : 0;
            if (count > 1) return "choose one of " + listedWithAnd(group);
        }
    return {};
}

}  // namespace

std::string listedWithAnd(const std::vector<std::string>& items) {
    std::string text;
    // The first item is tested before the last, so a single item, which is both, gets no " and ".
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

ReadCommandLine readCommandLine(const std::vector<std::string>& args, const OptionTables& tables) {
    ReadCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // The programs take no operands: one after "--", the end of the options, is as
        // wrong as one before it.
        if (arg == "--") {
            if (i + 1 < args.size()) {
                result.error = "unexpected argument '" + shownArgument(args[i + 1]) + "'";
                return result;
            }
            break;
        }
        // An empty word and a lone "-" count as operands too.
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            result.error = "unexpected argument '" + shownArgument(arg) + "'";
            return result;
        }
        std::optional<std::string> inlineValue;
        // Only words starting with "--" are split, and at the first '=': "--out=a=b" gives "--out"
        // and the value "a=b". A word like "-o=x" is looked up whole.
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        const Option* option = optionNamed(tables, arg);
        if (!option) {
            // Quotes the word as typed, since `arg` may have lost its value by now.
            result.error = "unknown option '" + shownArgument(args[i]) + "'";
            return result;
        }
        std::string value;
        if (!option->takesValue) {
            if (inlineValue) {
                result.error = arg + " takes no value";
                return result;
            }
        } else {
            // The next word is taken as the value even if it starts with '-', and `++i` keeps it
            // from being read as an option.
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            // Catches a missing last word, "--out=" and an empty word alike, so `check` never sees
            // an empty value.
            if (value.empty()) {
                result.error = arg + " needs a value";
                return result;
            }
            if (option->check)
                if (std::string why = option->check(value); !why.empty()) {
                    result.error = why;
                    return result;
                }
        }
        result.given.give(option->name, std::move(value));
    }
    result.error = brokenTogether(result.given, tables);
    return result;
}

std::string refusedOption(const GivenOptions& given, const OptionTables& tables, const ProgramInfo& info) {
    for (const std::string& name : given.names()) {
        // Null when a given name is in none of these tables; such a name is passed over.
        const Option* option = optionNamed(tables, name);
        if (option && option->refused)
            if (std::string why = option->refused(info); !why.empty()) return why;
    }
    return {};
}

std::string helpLines(const OptionTables& tables, const ProgramInfo& info) {
    std::string text, notes;
    for (const OptionTable* table : tables) {
        for (const Option& option : table->options) {
            // The same test as in refusedOption, so help shows no option that the program would
            // refuse.
            if (option.refused && !option.refused(info).empty()) continue;
            for (const HelpLine& line : option.help) {
                const std::string said = line.text(info);
                if (said.empty()) continue;
                std::string typed = "  " + line.typed;
                // At least two blanks part the columns: 20 typed characters and the indent make 22
                // and stay on the line, while 21 push the text to the next one.
                text += typed.size() + 2 <= textColumn ? typed + std::string(textColumn - typed.size(), ' ')
                                                       : typed + "\n" + std::string(textColumn, ' ');
                // Further lines of a text are indented to the same column.
                for (const char c : said) text += c == '\n' ? "\n" + std::string(textColumn, ' ') : std::string(1, c);
                text += '\n';
            }
        }
        notes += table->note;
    }
    return notes.empty() ? text : text + "\n" + notes;
}

}  // namespace pc
