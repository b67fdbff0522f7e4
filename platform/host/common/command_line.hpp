#pragma once
// A command line read through option tables (platform/option_table.hpp), and the tables'
// lines of --help. The launcher composes the tables; this knows none of them.
#include <string>
#include <vector>

#include "platform/option_table.hpp"
#include "platform/program_info.hpp"

namespace pc {

using OptionTables = std::vector<const OptionTable*>;

struct ReadCommandLine {
    GivenOptions given;
    std::string error;  // the first fault, as the line after the program's name; empty when good
};

// Reads `args` (the words after the command's name): options by their names or aliases, a
// value as the next word or after '=' ("--out=DIR"), "--" ending the options. The programs
// take no operands. Each value is checked as it is read; then every table's `together`, in
// order, then every group of `oneOf`, in order.
ReadCommandLine readCommandLine(const std::vector<std::string>& args, const OptionTables& tables);

// The first option given, in the order given, that `info`'s program refuses: why, or empty.
std::string refusedOption(const GivenOptions& given, const OptionTables& tables, const ProgramInfo& info);

// The tables' lines of --help for `info`'s program, each option's text at one column, then the
// tables' notes after a blank line.
std::string helpLines(const OptionTables& tables, const ProgramInfo& info);

// "a", "a and b", "a, b and c".
std::string listedWithAnd(const std::vector<std::string>& items);

}  // namespace pc
