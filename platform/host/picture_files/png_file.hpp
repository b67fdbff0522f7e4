#pragma once
// Screenshots of what a person sees, as PNG files. Two variants build it, chosen by the build
// list: png_file_libpng.cpp through libpng, png_file_none.cpp (no libpng) that writes none.
#include <filesystem>
#include <string>

#include "common/picture.hpp"
#include "platform/output_file.hpp"

namespace pc {

// Writes the picture as a PNG, in place of any earlier file only once it is whole: 8-bit
// palette when it has at most 256 colours (as every screen has), else 8-bit RGB; the same
// pixels either way.
// Returns false, with the reason in `why` when given, when the file cannot be written.
bool writePng(const std::filesystem::path& path, const Picture& picture, std::string* why = nullptr);
// The same into a file the caller opened.
bool writePng(OutputFile file, const Picture& picture, std::string* why = nullptr);

// Whether this build writes PNG files at all (it was built with libpng); without, writePng
// always fails and says so.
bool pngWritable();

}  // namespace pc
