// Build tool: makes each program's icons from a square of its own screen. The program runs
// on the headless host until its script is used up; that screen, drawn by the same renderer
// the window and the screenshots use, is cut and scaled to every icon size. Writes
// OUT/hicolor/NxN/apps/COMMAND.png (in a build with PNG files) and OUT/COMMAND_icon.cpp (the
// window's icon pixels).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "common/file_printer.hpp"
#include "common/picture.hpp"
#include "headless/script_player.hpp"
#include "icon_scaling.hpp"
#include "icon_sources.hpp"
#include "picture_files/png_file.hpp"
#include "platform/console.hpp"
#include "plumwick.hpp"
#include "snarlgate.hpp"

namespace fs = std::filesystem;

namespace {

// The snap that ends each icon script: the screen the program shows once the script is used up.
const std::string iconSnap = "icon";

// Keeps the picture of the icon snap, drawn as the window would draw it without the pointer.
struct IconPicture : pc::RunObserver {
    void snapped(pc::Console& console, const std::string& name) override {
        if (name != iconSnap) return;
        picture = console.mode() == pc::DisplayMode::text80x25 ? pc::renderText(console.text)
                                                               : pc::renderGraphics(console.graphics);
    }
    std::optional<pc::Picture> picture;
};

std::optional<pc::Picture> screenOf(const desktop::IconSource& source, const std::function<void(pc::Console&)>& program,
                                    const fs::path& scratch) {
    // The snap is the script's last line, so the query that carries it out is the one at
    // which the script runs out.
    pc::script::ParseResult script = pc::script::parse(std::string(source.script) + "\nsnap " + iconSnap + "\n");
    if (script.errorLine) {
        std::cerr << "make_icons: " << source.command << " script line " << script.errorLine << ": " << script.error
                  << "\n";
        return std::nullopt;
    }
    fs::create_directories(scratch / "drive_c");
    IconPicture icon;
    pc::ScriptPlayer host(std::move(script), 0, &icon);
    pc::ConsoleSettings settings;
    settings.driveC = scratch / "drive_c";
    pc::Console console(host, settings);
    console.printer.setSink(std::make_unique<pc::FilePrinter>(scratch / "lpt1.bin"));
    host.attach(console);
    pc::ProgramEnd how;
    try {
        program(console);
    } catch (const pc::ProgramEnd& end) {
        how = end;
    }
    console.speaker.stopClock();
    console.restoreStartMode();
    host.finish(console, how);
    return icon.picture;
}

bool writeIconSource(const fs::path& path, const pc::Picture& icon) {
    std::ofstream out(path);
    out << "// Made at build time by make_icons from the program's own screen.\n"
           "#include \"program_icon.hpp\"\n\n"
           "namespace {\nconst std::uint8_t pixels[] = {";
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const pc::Rgb p = icon.pixels[i];
        out << (i % 8 == 0 ? "\n   " : "") << " " << int(p.red) << "," << int(p.green) << "," << int(p.blue) << ",";
    }
    out << "\n};\n}  // namespace\n\nconst pc::ProgramIcon programIcon{" << icon.width_px << ", pixels};\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons OUT_DIR\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    const std::map<std::string_view, std::function<void(pc::Console&)>> programs{{"plumw10", plumwick::run},
                                                                                 {"snarlgt", snarlgate::run}};
    for (const desktop::IconSource& source : desktop::iconSources) {
        const auto picture = screenOf(source, programs.at(source.command), outDir / "runs" / source.command);
        if (!picture) {
            std::cerr << "make_icons: " << source.command << " showed no screen when its script ran out\n";
            return 1;
        }
        if (source.left_px < 0 || source.top_px < 0 || source.left_px + source.size_px > picture->width_px ||
            source.top_px + source.size_px > picture->height_px) {
            std::cerr << "make_icons: " << source.command << "'s square lies outside its screen\n";
            return 1;
        }
        for (int size : desktop::iconSizes_px) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const fs::path folder = outDir / "hicolor" / name / "apps";
            const pc::Picture icon =
                desktop::scaledSquare(*picture, source.left_px, source.top_px, source.size_px, size);
            // A build without PNG files makes only the window's icon, which is compiled in.
            if (pc::pngWritable()) {
                fs::create_directories(folder);
                if (!pc::writePng(folder / (std::string(source.command) + ".png"), icon)) {
                    std::cerr << "make_icons: cannot write " << (folder / source.command).string() << ".png\n";
                    return 1;
                }
            }
            if (size == desktop::windowIconSize_px &&
                !writeIconSource(outDir / (std::string(source.command) + "_icon.cpp"), icon)) {
                std::cerr << "make_icons: cannot write " << source.command << "_icon.cpp\n";
                return 1;
            }
        }
    }
    return 0;
}
