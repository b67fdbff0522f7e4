// The picture files of a build without libpng: no PNG file is written, and the reason says
// why, so the hosts keep every other dump and tell the player what is missing.
#include "png_file.hpp"

namespace pc {

bool writePng(OutputFile, const Picture&, std::string* why) {
    if (why) *why = "this build writes no PNG files (it was built without libpng)";
    return false;
}

bool writePng(const std::filesystem::path&, const Picture& picture, std::string* why) {
    return writePng(OutputFile(), picture, why);
}

bool pngWritable() { return false; }

}  // namespace pc
