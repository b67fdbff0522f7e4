// Screenshot files: named after the program and the time, never over an earlier one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "sdl/screenshot_file.hpp"

namespace pc {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFile, TakesTheNextFreeNameForTheSameSecond) {
    // The expected names spell out a clock time, so the zone is pinned; tzset makes the C library
    // take up the new TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    const fs::path folder = fs::temp_directory_path() / "window_tests_screenshots";
    // Files left by an interrupted run would occupy the names and shift the expected suffixes.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::time_t when = 1798761600 + 3600 + 2 * 60 + 3;  // 2027-01-01 01:02:03 UTC
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203.png");
    // The test creates the file itself, and its content is no picture: the name being taken is
    // enough to move the next answer to -2.
    std::ofstream(folder / "plumw10-20270101-010203.png") << "taken";
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203-2.png");
    std::ofstream(folder / "plumw10-20270101-010203-2.png") << "taken";
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203-3.png");
    EXPECT_EQ(screenshotPath(folder, "snarlgt", when), folder / "snarlgt-20270101-010203.png");
    fs::remove_all(folder);
}

TEST(ScreenshotFile, WritesThePictureOrSaysWhereItCouldNot) {
    const fs::path folder = fs::temp_directory_path() / "window_tests_screenshot_write";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    // writeScreenshot is given no folder and the result is expected in the current one, so the
    // whole process moves there.
    fs::current_path(folder);
    Frame frame{4, 2, std::vector<Rgb>(8, Rgb{255, 0, 0})};
    fs::path tried;
    const auto written = writeScreenshot(frame, "snarlgt", tried);
    // Must stop here on failure, since the next lines dereference the result.
    ASSERT_TRUE(written);
    EXPECT_EQ(written->parent_path(), fs::current_path());
    EXPECT_GT(fs::file_size(*written), 0u);
    // A folder that cannot be written to: nothing written, the path it tried named.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool canStillWrite = std::ofstream(folder / "probe").good();  // root writes anyway
    if (!canStillWrite) {
        EXPECT_FALSE(writeScreenshot(frame, "snarlgt", tried));
        EXPECT_EQ(tried.parent_path(), fs::current_path());
    }
    // Write permission has to return before remove_all can delete the entries, and the process
    // leaves the folder before it is removed.
    fs::permissions(folder, fs::perms::owner_all);
    fs::current_path(before);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pc
