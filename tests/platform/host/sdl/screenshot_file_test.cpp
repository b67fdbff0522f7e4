// Screenshot files: named after the program and the time, never over an earlier one, in the
// pictures folder the desktop names (its user-dirs.dirs taken only as a small regular file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "sdl/private/pictures_folder.hpp"
#include "sdl/private/screenshot_file.hpp"
#include "temp_folder.hpp"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Follows a screenshot from its name to its folder: screenshotPath() looks in the folder for a
// free name, writeScreenshot() saves a picture or reports the path and reason, and
// picturesFolder() chooses the folder from the environment and the desktop's user-dirs.dirs, whose
// text picturesDirOf() reads. The files live in temporary folders. TZ, HOME, XDG_CONFIG_HOME and
// the current folder belong to the whole process, so a test whose result depends on one of them
// sets it before the call.
TEST(ScreenshotFile, TakesTheNextFreeNameForTheSameSecond) {
    setenv("TZ", "UTC", 1);
    tzset();
    const support::TempFolder temp;
    const fs::path& folder = temp.path();
    const std::time_t when = 1798761600 + 3600 + 2 * 60 + 3;  // 2027-01-01 01:02:03 UTC
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203.png");
    // A name counts as taken because the file exists, whatever is in it. The first suffix is -2,
    // so the plain name stands for number one.
    std::ofstream(folder / "plumw10-20270101-010203.png") << "taken";
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203-2.png");
    std::ofstream(folder / "plumw10-20270101-010203-2.png") << "taken";
    EXPECT_EQ(screenshotPath(folder, "plumw10", when), folder / "plumw10-20270101-010203-3.png");
    // The other program's plain name is still free in the same second: the number belongs to the
    // full name, not to the time.
    EXPECT_EQ(screenshotPath(folder, "snarlgt", when), folder / "snarlgt-20270101-010203.png");
}

TEST(ScreenshotFile, WritesThePictureOrSaysWhyNot) {
    const support::TempFolder temp;
    const fs::path& folder = temp.path();
    // The pixel count has to match the size: 4 x 2 = 8.
    Picture frame{4, 2, std::vector<Rgb>(8, Rgb{255, 0, 0})};
    fs::path tried;
    std::string why;
    // Takes the time itself, so the test checks the folder and not the file's name.
    const auto written = writeScreenshot(frame, folder, "snarlgt", tried, why);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->parent_path(), folder);
    EXPECT_GT(fs::file_size(*written), 0u);
    // Folders it cannot write in: nothing written, the path it tried and the reason given.
    std::ofstream(folder / "a file") << "x";
    const struct {
        fs::path folder;
        const char* why;
    } cases[] = {{folder / "gone", "no such folder"}, {folder / "a file", "not a folder"}};
    for (const auto& c : cases) {
        // The same two strings serve all the calls, so each failure has to set both anew; what an
        // earlier call left there would fail the checks below.
        EXPECT_FALSE(writeScreenshot(frame, c.folder, "snarlgt", tried, why));
        EXPECT_EQ(tried.parent_path(), c.folder);
        EXPECT_EQ(why, c.why);
    }
}

// Only the text is read, so the home folder need not exist. A value must be quoted and start with
// / or $HOME; a backslash before a quote inside it is removed, spaces before the name are allowed,
// and of two lines the last wins.
TEST(PicturesFolder, TakesTheDesktopsLineAsWrittenWithoutAShell) {
    const fs::path home = "/home/pat";
    const struct {
        const char* text;
        std::optional<fs::path> expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/shots\"\n", fs::path("/srv/shots")},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pictures\\\"\"\n", home / "My \"Pictures\""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", std::nullopt},  // neither absolute nor $HOME: no shell runs it
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", fs::path("/second")},
    };
    for (const auto& c : cases) EXPECT_EQ(picturesDirOf(c.text, home), c.expected) << c.text;
}

// Each step changes one thing and the answer moves with it, so the steps depend on their order:
// ~/Pictures must be missing at first, and the file that names a folder comes only after it
// exists.
TEST(PicturesFolder, FallsBackToPicturesInHomeThenTheCurrentFolder) {
    const support::TempFolder temp;
    const fs::path& root = temp.path();
    const fs::path home = root / "home", config = root / "config", named = root / "shots", work = root / "work";
    for (const fs::path& p : {home, config, named, work}) fs::create_directories(p);
    // Kept so that the test can go back to it at the end; the working folder is shared with the
    // tests that run after this one.
    const fs::path before = fs::current_path();
    fs::current_path(work);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(picturesFolder(), work) << "no user-dirs.dirs, no ~/Pictures";
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(picturesFolder(), home / "Pictures");
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << named.string() << "\"\n";
    EXPECT_EQ(picturesFolder(), named);
    // Opening the stream again empties the file, so this line replaces the one before. Taken
    // literally it would name the home folder itself.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";  // the desktop's "none set"
    EXPECT_EQ(picturesFolder(), home / "Pictures");
    // A relative home is none: its Pictures would be the current folder's.
    fs::create_directories(work / "relhome" / "Pictures");
    setenv("HOME", "relhome", 1);
    EXPECT_EQ(picturesFolder(), work);
    setenv("HOME", home.c_str(), 1);
    fs::current_path(before);
}

TEST(PicturesFolder, AUserDirsFileThatIsNoSmallRegularFileIsNoneAndSaidSo) {
    const support::TempFolder temp;
    const fs::path home = temp.path() / "home", config = temp.path() / "config", named = temp.path() / "shots";
    // Both possible answers exist as folders, so the result shows whether the file was heeded: the
    // named folder if it was, ~/Pictures if not.
    for (const fs::path& p : {home / "Pictures", config, named}) fs::create_directories(p);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path userDirs = config / "user-dirs.dirs", kept = temp.path() / "dotfiles" / "user-dirs.dirs";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "XDG_PICTURES_DIR=\"" << named.string() << "\"\n";
    const struct {
        const char* what;
        // Puts one kind of entry at the user-dirs.dirs path. Opening a FIFO for reading normally
        // blocks until someone writes to it, and /dev/zero never ends, so reading either like an
        // ordinary file would hang the test instead of failing it.
        std::function<void()> plant;
        fs::path folder;
        const char* why;  // said in the line; "" for none
    } cases[] = {
        {"a FIFO", [&] { ::mkfifo(userDirs.c_str(), 0600); }, home / "Pictures", "a FIFO"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", userDirs); }, home / "Pictures", "a device"},
        {"a file too large", [&] { std::ofstream(userDirs) << std::string(64 * 1024, '#'); }, home / "Pictures",
         "larger than"},
        // Kept by a dotfile manager elsewhere: followed, as the desktop's own tools do.
        {"a link to a small file", [&] { fs::create_symlink(kept, userDirs); }, named, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        // New for each case, so that the empty string expected for the small file cannot be hidden
        // by an earlier message.
        std::string ignored;
        EXPECT_EQ(picturesFolder(&ignored), c.folder);
        if (*c.why) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with these words.
            EXPECT_EQ(ignored.rfind("ignoring " + userDirs.string() + ": ", 0), 0u) << ignored;
            EXPECT_NE(ignored.find(c.why), std::string::npos) << ignored;
        } else {
            EXPECT_EQ(ignored, "");
        }
        // Removes the link itself, not what it points to. The path has to be free for the next
        // case: making a FIFO or link there would fail, and writing a file would go through a link
        // left behind.
        fs::remove(userDirs);
    }
}

}  // namespace
}  // namespace pc
