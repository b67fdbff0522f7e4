#pragma once
// The names a scripted run gives its files in its output folder. They are the run's own: it
// writes each as a new file that takes the place of a plain file of that name, and it never
// writes through anything else there (a link, a FIFO, a device, a folder).
#include <array>
#include <string_view>

namespace pc::run_files {

inline constexpr std::string_view soundLog = "sound.log";
inline constexpr std::string_view exitText = "exit.txt";
inline constexpr std::string_view printout = "lpt1.bin";  // LPT1's bytes, when no --lpt1 names a place
inline constexpr std::string_view driveC = "drive_c";     // drive C's folder, when no --drive-c names one
inline constexpr std::string_view finalSnap = "final";    // the last screen, written as a snap of that name

// What a snap NAME writes: NAME and one of these (.txt, .attr and .png of the text screen,
// .idx, .pal and .png of graphics).
inline constexpr std::array<std::string_view, 5> snapExtensions = {".txt", ".attr", ".png", ".idx", ".pal"};

}  // namespace pc::run_files
