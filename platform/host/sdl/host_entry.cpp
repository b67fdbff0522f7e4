// The window's entry in the list of hosts: its options and its lines of --help, in every
// native build, so that a command line means the same with or without SDL2; its parts
// (window_host_factory.cpp) only where SDL2 is found.
#include "common/host_entry.hpp"
#include "common/shown_argument.hpp"
#include "private/window_options.hpp"

namespace pc {

namespace {

// Gives the mode for an exact, case-sensitive name and nullopt for any other text. The option's
// check and windowOptions both ask here, so a new mode needs a line here and its name in the
// check's message and the help.
std::optional<Scaling> scalingNamed(const std::string& name) {
    if (name == "sharp") return Scaling::sharp;
    if (name == "nearest") return Scaling::nearest;
    if (name == "integer") return Scaling::integer;
    return std::nullopt;
}

// Shared in the same way by the check of --renderer and by windowOptions, so the two cannot
// disagree on which names count.
std::optional<Renderer> rendererNamed(const std::string& name) {
    if (name == "software") return Renderer::software;
    if (name == "opengl") return Renderer::opengl;
    return std::nullopt;
}

}  // namespace

// Turns the parsed command line into the window's settings. An option that was not given a value
// leaves the member at WindowOptions' own default.
WindowOptions windowOptions(const GivenOptions& given) {
    WindowOptions o;
    // A name scalingNamed does not know falls back to sharp here; the message about it comes from
    // the option's check below.
    if (auto name = given.value("--scaling")) o.scaling = scalingNamed(*name).value_or(Scaling::sharp);
    // An unknown name leaves the renderer empty, which rendererRequest treats as the player not
    // having asked, so SDL_RENDER_DRIVER or the probe's verdict decides.
    if (auto name = given.value("--renderer")) o.renderer = rendererNamed(*name);
    o.fullscreen = given.has("--fullscreen");
    o.windowed = given.has("--windowed");
    o.speak = given.has("--speak");
    return o;
}

// Builds the entry as plain data plus a few captureless lambdas. The parts are only passed
// through, so this code needs nothing of SDL2 itself.
HostEntry sdlHostEntry(HostParts parts) {
    return {
        .askedBy = "--window",
        .aloneSaying = "opens a window on the display",
        .listSaying = "opens a window when a display is there",
        .choice = {.options = {{.name = "--window", .help = {{"--window", sameForEvery("play in a window")}}}}},
        .options =
            {
                .options =
                    {
                        {.name = "--fullscreen",
                         .help = {{"--fullscreen", sameForEvery("start full screen this time (Alt+Enter switches)")}}},
                        {.name = "--windowed", .help = {{"--windowed", sameForEvery("start in a window this time")}}},
                        {.name = "--scaling",
                         .takesValue = true,
                         .check = [](const std::string& value) -> std::string {
                             // A check answers with an empty string for a value it accepts,
                             // otherwise with the complaint to show: "--scaling blurry" gets the
                             // line below with blurry in the quotes.
                             if (scalingNamed(value)) return {};
                             return "--scaling wants sharp, nearest or integer, not '" + shownArgument(value) + "'";
                         },
                         .help = {{"--scaling MODE",
                                   sameForEvery("how the window scales the picture: sharp (the default),\n"
                                                "nearest, or integer (whole multiples, square pixels)")}}},
                        {.name = "--renderer",
                         .takesValue = true,
                         .check = [](const std::string& value) -> std::string {
                             if (rendererNamed(value)) return {};
                             return "--renderer wants software or opengl, not '" + shownArgument(value) + "'";
                         },
                         .help = {{"--renderer NAME",
                                   sameForEvery("how the window draws: software (the default) or opengl")}}},
                        // The terminal speaks too: the option is listed once, here.
                        {.name = "--speak",
                         .help = {{"--speak",
                                   [](const ProgramInfo& info) -> std::string {
                                       // The first piece is made a std::string because two plain
                                       // literals cannot be joined with +. The text is built per
                                       // program, since only some have a text terminal that
                                       // speaks.
                                       return std::string("speak the page through the desktop's speech service,\n") +
                                              (info.textTerminal ? "in the window and the terminal" : "in the window") +
                                              " (F9 switches it)";
                                   }}}},
                    },
                .oneOf = {{"--fullscreen", "--windowed"}},
                .together = [](const GivenOptions& given) -> std::string {
                    // Judges options in combination, which no single option's check can see; an
                    // empty string again means there is no objection.
                    if (given.has("--speak") && given.has("--headless")) return "--speak does not go with --headless";
                    return {};
                },
                .note = "In the window: F12 saves a screenshot in your pictures folder, Alt+Enter\n"
                        "switches full screen, F9 switches speech on and off.\n",
            },
        .unbuilt = "this build has no window (it was built without SDL2)",
        .parts = parts,
    };
}

}  // namespace pc
