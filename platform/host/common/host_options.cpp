#include "host_options.hpp"

#include <cctype>
#include <vector>

#include "platform/program_info.hpp"

namespace pc {

std::optional<long> parseClock(const std::string& text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const long h = std::stol(text.substr(0, 2)), m = std::stol(text.substr(3, 2)), s = std::stol(text.substr(6, 2));
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// NOLINTNEXTLINE(readability-function-size): a branch per option, read as the command line.
OptionsResult parseHostOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    HostOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // The programs take no operands: one after "--", the end of the options, is as
        // wrong as one before it.
        if (arg == "--") {
            if (i + 1 < args.size()) result.error = "unexpected argument '" + shownArgument(args[i + 1]) + "'";
            break;
        }
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            result.error = "unexpected argument '" + shownArgument(arg) + "'";
            break;
        }
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                result.error = arg + " needs a value";
                return false;
            }
            if (out.empty()) {
                result.error = arg + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& out) {
            if (inlineValue) {
                result.error = arg + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            if (!value(v)) break;
            o.headlessScript = v;
        } else if (arg == "--out") {
            if (!value(v)) break;
            o.outDir = v;
        } else if (arg == "--wav") {
            if (!value(v)) break;
            o.wav = v;
        } else if (arg == "--drive-c") {
            if (!value(v)) break;
            o.driveC = v;
        } else if (arg == "--lpt1") {
            if (!value(v)) break;
            o.lpt1 = v;
        } else if (arg == "--clock") {
            if (!value(v)) break;
            o.clockSeconds = parseClock(v);
            if (!o.clockSeconds) {
                result.error = "--clock wants HH:MM:SS, not '" + shownArgument(v) + "'";
                break;
            }
        } else if (arg == "--no-mouse") {
            if (!flag(o.noMouse)) break;
        } else if (arg == "--mute") {
            if (!flag(o.mute)) break;
        } else if (arg == "--terminal") {
            if (!flag(o.terminal)) break;
        } else if (arg == "--window") {
            if (!flag(o.window)) break;
        } else if (arg == "--scaling") {
            if (!value(v)) break;
            if (v == "sharp")
                o.scaling = Scaling::sharp;
            else if (v == "nearest")
                o.scaling = Scaling::nearest;
            else if (v == "integer")
                o.scaling = Scaling::integer;
            else {
                result.error = "--scaling wants sharp, nearest or integer, not '" + shownArgument(v) + "'";
                break;
            }
        } else if (arg == "--renderer") {
            if (!value(v)) break;
            if (v == "software")
                o.renderer = Renderer::software;
            else if (v == "opengl")
                o.renderer = Renderer::opengl;
            else {
                result.error = "--renderer wants software or opengl, not '" + shownArgument(v) + "'";
                break;
            }
        } else if (arg == "--fullscreen") {
            if (!flag(o.fullscreen)) break;
        } else if (arg == "--windowed") {
            if (!flag(o.windowed)) break;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag(o.help)) break;
        } else if (arg == "--version") {
            if (!flag(o.version)) break;
        } else {
            result.error = "unknown option '" + shownArgument(args[i]) + "'";
            break;
        }
    }
    if (result.error.empty()) {
        if (o.headlessScript && !o.outDir)
            result.error = "--headless needs --out DIR";
        else if (o.outDir && !o.headlessScript)
            result.error = "--out goes with --headless SCRIPT";
        else if (o.wav && !o.headlessScript)
            result.error = "--wav goes with --headless SCRIPT";
        else if ((o.headlessScript ? 1 : 0) + (o.terminal ? 1 : 0) + (o.window ? 1 : 0) > 1)
            result.error = "choose one of --headless, --terminal and --window";
        else if (o.fullscreen && o.windowed)
            result.error = "choose one of --fullscreen and --windowed";
    }
    return result;
}

std::string hostOptionsHelp(const ProgramInfo& info) {
    std::string text = "usage: " + info.command +
                       " [OPTIONS]\n"
                       "\n";
    text += info.textTerminal ? "With no option the program opens a window when a display is there, and plays\n"
                                "in this terminal when there is none.\n"
                              : "The program opens a window on the display.\n";
    text +=
        "\n"
        "  --window              play in a window\n";
    if (info.textTerminal) text += "  --terminal            play in this terminal\n";
    text +=
        "  --fullscreen          start full screen this time (Alt+Enter switches)\n"
        "  --windowed            start in a window this time\n"
        "  --scaling MODE        how the window scales the picture: sharp (the default),\n"
        "                        nearest, or integer (whole multiples, square pixels)\n"
        "  --renderer NAME       how the window draws: software (the default) or opengl\n"
        "  --headless SCRIPT --out DIR\n"
        "                        run from a script (\"-\" for standard input), writing\n"
        "                        ";
    std::vector<std::string> written = {"screens"};
    if (info.sound) written.push_back("sound log");
    if (info.printer) written.push_back("printer output");
    if (info.driveC) written.push_back("drive C");
    for (std::size_t i = 0; i < written.size(); ++i)
        text += (i == 0 ? "" : i + 1 == written.size() ? " and " : ", ") + written[i];
    text += (written.size() > 2 ? "\n                        to DIR\n" : " to DIR\n");
    if (info.sound)
        text +=
            "  --wav FILE            with --headless: the run's sound, rendered in virtual\n"
            "                        time, as a 48 kHz mono 16-bit WAV file\n";
    text += "  --no-mouse            start with no mouse driver installed\n";
    if (info.driveC) text += "  --drive-c DIR         the folder that is drive C: (an existing folder)\n";
    if (info.printer)
        text +=
            "  --lpt1 cups:NAME      print to the print queue NAME (cups: alone: the default)\n"
            "  --lpt1 FILE           capture printer output to FILE\n";
    if (info.sound) text += "  --mute                no sound\n";
    if (info.timeOfDay) text += "  --clock HH:MM:SS      time of day at start\n";
    // Every program takes these, so that one command line runs either; a program without
    // sound or a clock says that they change nothing for it.
    if (!info.sound)
        text += "  --mute                accepted; " + info.title +
                " makes no sound\n"
                "  --wav FILE            with --headless: a WAV file of the run's silence\n";
    if (!info.timeOfDay) text += "  --clock HH:MM:SS      accepted (and checked); " + info.title + " reads no clock\n";
    text +=
        "  -h, --help            these options\n"
        "  --version             the version, the licence and the fonts' credit\n"
        "\n"
        "In the window: F12 saves a screenshot in your pictures folder, Alt+Enter\n"
        "switches full screen.\n";
    return text;
}

std::string refusedOption(const HostOptions& options, const ProgramInfo& info) {
    if (options.terminal && !info.textTerminal)
        return "--terminal: " + info.title + " needs the graphics screen, which a terminal cannot show";
    if (options.lpt1 && !info.printer) return "--lpt1: " + info.title + " does not print";
    if (options.driveC && !info.driveC) return "--drive-c: " + info.title + " writes no files";
    return {};
}

}  // namespace pc
