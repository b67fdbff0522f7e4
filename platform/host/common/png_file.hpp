#pragma once
// Screenshots of what a person sees, as PNG files.
#include <filesystem>

#include "platform/frame.hpp"

namespace pc {

// Writes the frame as an 8-bit RGB PNG. Returns false when the file cannot be written.
bool writePng(const std::filesystem::path& path, const Frame& frame);

}  // namespace pc
