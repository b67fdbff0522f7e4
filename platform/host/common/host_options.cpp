/*
 * Declares the switches that all hosts share and turns a command line read through that table into
 * HostOptions. The table's check for --clock and consoleOptions both go through parseClock, so a
 * value the check passes gives its seconds again when the options are gathered. The refusal and
 * help lambdas take the program's info as an argument, which lets one static table serve different
 * programs.
 */
#include "host_options.hpp"

#include <cctype>

#include "platform/program_info.hpp"
#include "shown_argument.hpp"

namespace pc {

std::optional<long> parseClock(const std::string& text) {
    // The length is tested first, so the indexing here and the substr calls below stay in range;
    // "9:05:00" has seven characters and gives nothing.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    // Digits at all six places keep stol from throwing below and from accepting a sign or a space,
    // as in "+1:00:00".
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const long h = std::stol(text.substr(0, 2)), m = std::stol(text.substr(3, 2)), s = std::stol(text.substr(6, 2));
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    // "01:02:03" gives 3600 + 120 + 3 = 3723; the largest result is 86399, from "23:59:59".
    return h * 3600 + m * 60 + s;
}

const OptionTable& consoleOptionTable() {
    static const OptionTable table{
        .options =
            {
                {.name = "--no-mouse", .help = {{"--no-mouse", sameForEvery("start with no mouse driver installed")}}},
                {.name = "--drive-c",
                 .takesValue = true,
                 .refused =
                     [](const ProgramInfo& info) {
                         // The empty text stands for no objection.
                         return info.driveC ? "" : "--drive-c: " + info.title + " writes no files";
                     },
                 .help = {{"--drive-c DIR", sameForEvery("the folder that is drive C: (an existing folder)")}}},
                {.name = "--lpt1",
                 .takesValue = true,
                 .refused =
                     [](const ProgramInfo& info) {
                         return info.printer ? "" : "--lpt1: " + info.title + " does not print";
                     },
                 .help = {{"--lpt1 cups:NAME",
                           sameForEvery("print to the print queue NAME (cups: alone: the default)")},
                          {"--lpt1 FILE", sameForEvery("capture printer output to FILE")}}},
                {.name = "--mute",
                 .help = {{"--mute", [](const ProgramInfo& info) { return info.sound ? "no sound" : ""; }}}},
                {.name = "--clock",
                 .takesValue = true,
                 .check = [](const std::string& value) -> std::string {
                     if (parseClock(value)) return {};
                     return "--clock wants HH:MM:SS, not '" + shownArgument(value) + "'";
                 },
                 .help = {{"--clock HH:MM:SS",
                           [](const ProgramInfo& info) { return info.timeOfDay ? "time of day at start" : ""; }}}},
                // Taken by every program, so that one command line runs either; a program
                // without sound or a clock says that they change nothing for it.
                {.help = {{"--mute",
                           [](const ProgramInfo& info) {
                               // The condition is the reverse of the one in the --mute entry
                               // above, so a given program gets text from just one of the two.
                               return info.sound ? "" : "accepted; " + info.title + " makes no sound";
                           }},
                          {"--wav FILE",
                           [](const ProgramInfo& info) {
                               return info.sound ? "" : "with --headless: a WAV file of the run's silence";
                           }},
                          {"--clock HH:MM:SS",
                           [](const ProgramInfo& info) {
                               return info.timeOfDay ? "" : "accepted (and checked); " + info.title + " reads no clock";
                           }}}},
            },
    };
    return table;
}

HostOptions consoleOptions(const GivenOptions& given) {
    HostOptions o;
    o.noMouse = given.has("--no-mouse");
    if (auto folder = given.value("--drive-c")) o.driveC = *folder;
    o.lpt1 = given.value("--lpt1");
    o.mute = given.has("--mute");
    // A malformed time leaves clockSeconds empty, the same as no --clock at all; only the table's
    // check words the complaint.
    if (auto clock = given.value("--clock")) o.clockSeconds = parseClock(*clock);
    return o;
}

}  // namespace pc
