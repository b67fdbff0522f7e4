// Build tool: makes each program's icons from a square of its own screen. The program runs
// on the headless host until its script is used up; that screen, drawn by the same renderer
// the window and the screenshots use, is cut and scaled to every icon size. Writes
// OUT/hicolor/NxN/apps/COMMAND.png (in a build with PNG files) and OUT/COMMAND_icon.cpp (the
// window's icon pixels). With `--site DIR` it also writes the web site's pictures to DIR as
// binary PPM files (the site's build makes them PNG, so a build without libpng has them too):
// COMMAND-SIZE.ppm at the site's icon sizes, COMMAND-maskable-512.ppm (the icon inside the
// middle of a square of its own corner colour, which a phone may cut to any shape) and
// COMMAND-screen.ppm (the screen itself, a graphics screen doubled, for link previews).
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

bool writePpm(const fs::path& path, const pc::Picture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width_px << " " << picture.height_px << "\n255\n";
    for (const pc::Rgb p : picture.pixels) out << char(p.red) << char(p.green) << char(p.blue);
    return static_cast<bool>(out.flush());
}

// Each pixel repeated `times` across and down.
pc::Picture enlarged(const pc::Picture& picture, int times) {
    pc::Picture out{picture.width_px * times, picture.height_px * times, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width_px) * out.height_px);
    for (int y = 0; y < out.height_px; ++y)
        for (int x = 0; x < out.width_px; ++x) out.pixels.push_back(picture.at(x / times, y / times));
    return out;
}

// The site's sizes, and the maskable icon's: its picture a whole number of times the square,
// as large as fits in the circle a phone's mask always keeps (80 % of the side across, so a
// square of side 0.8 / sqrt 2 of it).
constexpr std::array<int, 3> siteSizes_px{32, 192, 512};
constexpr int maskableSize_px = 512;

bool writeSitePictures(const fs::path& folder, const desktop::IconSource& source, const pc::Picture& screen) {
    fs::create_directories(folder);
    const std::string command(source.command);
    for (int size : siteSizes_px) {
        const pc::Picture icon = desktop::scaledSquare(screen, source.left_px, source.top_px, source.size_px, size);
        if (!writePpm(folder / (command + "-" + std::to_string(size) + ".ppm"), icon)) return false;
    }
    const int times = maskableSize_px * 4 / 5 * 1000 / 1414 / source.size_px;
    const pc::Picture inner =
        desktop::scaledSquare(screen, source.left_px, source.top_px, source.size_px, source.size_px * times);
    pc::Picture maskable{maskableSize_px, maskableSize_px,
                         std::vector<pc::Rgb>(static_cast<std::size_t>(maskableSize_px) * maskableSize_px,
                                              screen.at(source.left_px, source.top_px))};
    const int offset = (maskableSize_px - inner.width_px) / 2;
    for (int y = 0; y < inner.height_px; ++y)
        for (int x = 0; x < inner.width_px; ++x)
            maskable.pixels[static_cast<std::size_t>(y + offset) * maskableSize_px + x + offset] = inner.at(x, y);
    if (!writePpm(folder / (command + "-maskable-512.ppm"), maskable)) return false;
    // A graphics screen's 320 x 200 is too small for a preview: doubled, as the window shows it at least.
    return writePpm(folder / (command + "-screen.ppm"), screen.width_px < 640 ? enlarged(screen, 2) : screen);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--site")) {
        std::cerr << "usage: make_icons OUT_DIR [--site DIR]\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    const std::optional<fs::path> siteDir = argc == 4 ? std::optional<fs::path>(argv[3]) : std::nullopt;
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
        if (siteDir && !writeSitePictures(*siteDir, source, *picture)) {
            std::cerr << "make_icons: cannot write " << source.command << "'s pictures in " << siteDir->string()
                      << "\n";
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
