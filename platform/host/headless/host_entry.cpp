// The headless host's entry in the list of hosts: asked for with --headless SCRIPT --out DIR,
// never tried otherwise; what it writes is named in its help for each program.
#include <vector>

#include "common/command_line.hpp"
#include "common/host_entry.hpp"
#include "private/headless_options.hpp"

namespace pc {

namespace {

// Builds the --headless help for one program: screens are listed for every program, the other
// kinds as its ProgramInfo has them. The count picks the last line break: screens and sound log
// (2) keep " to DIR" on their own line, while a third kind moves it to the next line.
std::string runFromAScript(const ProgramInfo& info) {
    std::vector<std::string> written = {"screens"};
    if (info.sound) written.push_back("sound log");
    if (info.printer) written.push_back("printer output");
    if (info.driveC) written.push_back("drive C");
    return "run from a script (\"-\" for standard input), writing\n" + listedWithAnd(written) +
           (written.size() > 2 ? "\nto DIR" : " to DIR");
}

// Returns the first rule the options break, or an empty string when they fit together. The order
// decides which message shows: --out and --wav without --headless is answered with the --out
// message.
std::string brokenTogether(const GivenOptions& given) {
    const bool script = given.has("--headless");
    if (script && !given.has("--out")) return "--headless needs --out DIR";
    if (given.has("--out") && !script) return "--out goes with --headless SCRIPT";
    if (given.has("--wav") && !script) return "--wav goes with --headless SCRIPT";
    return {};
}

}  // namespace

// Reports no missing option itself: an absent --headless or --out becomes an empty string, so
// brokenTogether has to have passed first. An absent --wav stays unset, which is what tells
// makeHeadlessHost to make no recording.
HeadlessOptions headlessOptions(const GivenOptions& given) {
    HeadlessOptions o;
    o.script = given.value("--headless").value_or("");
    o.outDir = given.value("--out").value_or("");
    if (auto wav = given.value("--wav")) o.wav = *wav;
    return o;
}

// The caller hands in the parts, so this table names the options without referring to the host's
// class or its factory. --out has no help of its own because the --headless line shows both.
HostEntry headlessHostEntry(HostParts parts) {
    return {
        .kind = HostKind::scripted,
        .askedBy = "--headless",
        .options =
            {
                .options =
                    {
                        {.name = "--headless",
                         .takesValue = true,
                         .help = {{"--headless SCRIPT --out DIR", runFromAScript}}},
                        {.name = "--out", .takesValue = true},
                        // A program without sound takes it too: the console's options say so.
                        {.name = "--wav",
                         .takesValue = true,
                         .help = {{"--wav FILE",
                                   [](const ProgramInfo& info) -> std::string {
                                       if (!info.sound) return {};
                                       return "with --headless: the run's sound, rendered in virtual\n"
                                              "time, as a 48 kHz mono 16-bit WAV file";
                                   }}}},
                    },
                .together = brokenTogether,
            },
        .unbuilt = "this build has no headless host",
        .parts = parts,
    };
}

}  // namespace pc
