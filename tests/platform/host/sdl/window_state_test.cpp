// The window's remembered state: written and read back, refused when it is not ours (nor a
// small regular file), never written through a link, fitted to the displays there are now.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "sdl/private/window_state.hpp"
#include "temp_folder.hpp"

namespace pc {
namespace {

namespace fs = std::filesystem;

TEST(WindowState, IsReadBackAsWrittenAndOnlyWhenItIsOurs) {
    const support::TempFolder temp;
    const fs::path& root = temp.path();
    // The path is worked out from the environment at each call, so setting the variable here is
    // enough to steer the next lookup into the test's own folder.
    setenv("XDG_STATE_HOME", root.c_str(), 1);
    const auto file = windowStateFile("Plumwick");
    ASSERT_TRUE(file);
    // The folder is the program's name in lower case.
    EXPECT_EQ(*file, root / "plumwick" / "window");
    EXPECT_FALSE(readWindowState(*file));
    // In order: x, y, width, height, full screen. The negative x must survive the round trip,
    // since a window may start left of the origin.
    const WindowState state{-40, 1200, 1000, 750, true};
    ASSERT_TRUE(writeWindowState(*file, state));
    EXPECT_EQ(readWindowState(*file), state);
    EXPECT_EQ(fs::directory_iterator(file->parent_path())->path(), *file) << "no temporary file left";
    // In turn: an empty file, another number after "window", no size line, and a width of 0.
    for (const char* text :
         {"", "window 2\nplace 1 2\nsize 3 4\n", "window 1\nplace 1 2\n", "window 1\nplace 1 2\nsize 0 4\n"}) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read back.
        std::ofstream(*file) << text;
        EXPECT_FALSE(readWindowState(*file)) << text;
    }
    // No state folder at all: a relative XDG_STATE_HOME is ignored, and no HOME means none.
    setenv("XDG_STATE_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // Copied, because the pointer from getenv may not outlive the unsetenv below.
    const std::string savedHome = home ? home : "";
    unsetenv("HOME");
    EXPECT_FALSE(windowStateFile("Plumwick"));
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_STATE_HOME");
}

TEST(WindowState, AFileAtItsPlaceThatIsNotOursIsNoneAndIsReplacedNeverWrittenThrough) {
    const support::TempFolder temp;
    const fs::path file = temp.path() / "plumwick" / "window";
    fs::create_directories(file.parent_path());
    const fs::path outside = temp.path() / "outside";
    const WindowState state{10, 20, 720, 540, false};
    const struct {
        const char* what;
        void (*plant)(const fs::path& place, const fs::path& outside);
    } cases[] = {
        {"a FIFO", [](const fs::path& p, const fs::path&) { ::mkfifo(p.c_str(), 0600); }},
        {"a link to /dev/zero", [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); }},
        {"a link to a state", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh each round, so that a write through the link would show in the comparison
        // below.
        std::ofstream(outside) << "window 1\nplace 1 2\nsize 300 200\n";
        c.plant(file, outside);
        std::string ignored;
        // Must return at once: a blocking open of a FIFO waits for a writer, and /dev/zero never
        // ends.
        EXPECT_FALSE(readWindowState(file, &ignored));
        // rfind from position 0 matches only at the start; the reason after the colon is left
        // free.
        EXPECT_EQ(ignored.rfind("ignoring " + file.string() + ": ", 0), 0u) << ignored;
        ASSERT_TRUE(writeWindowState(file, state));
        // symlink_status does not follow links, so a link to a regular file would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the next run's state is a file of its own";
        EXPECT_EQ(readWindowState(file, &ignored), state);
        // The string still held the refusal from above, so a good read must clear it.
        EXPECT_EQ(ignored, "");
        EXPECT_EQ(support::readFile(outside), "window 1\nplace 1 2\nsize 300 200\n");
        // mkfifo and create_symlink both fail on a name already taken, so the place is cleared for
        // the next case.
        fs::remove(file);
    }
    // A link at the name the new state is written under first is not written through.
    fs::create_symlink(outside, file.string() + ".new-" + std::to_string(::getpid()));
    ASSERT_TRUE(writeWindowState(file, state));
    EXPECT_EQ(readWindowState(file), state);
    EXPECT_EQ(support::readFile(outside), "window 1\nplace 1 2\nsize 300 200\n");
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file) << "only the state is left";
}

TEST(WindowState, IsFittedToTheDisplaysThereAreNow) {
    const std::vector<PixelRect> two = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const WindowSize minimum{320, 240};
    // The window hanging off the edge spans x 1000 to 1720: 280 pixels on the first display, 440
    // on the second, and it ends on the second, at x 1280. The one from a lost display ends in the
    // first's bottom right corner: 1280 - 720 = 560, 1024 - 540 = 484.
    const struct {
        const char* name;
        WindowState last, expected;
    } cases[] = {
        {"on the first display: kept", {100, 80, 720, 540}, {100, 80, 720, 540}},
        {"on the second display: kept", {1500, 100, 960, 720}, {1500, 100, 960, 720}},
        {"hanging off the right edge: moved in", {1000, 100, 720, 540}, {1280, 100, 720, 540}},
        {"on a display gone since: moved onto the first", {4000, 3000, 720, 540}, {560, 484, 720, 540}},
        {"larger than any display: shrunk to it", {0, 0, 3000, 2000}, {1280, 0, 1920, 1080}},
        {"too small: made up to the least", {10, 10, 50, 40}, {10, 10, 320, 240}},
    };
    for (const auto& c : cases) {
        WindowState got = fitToDisplays(c.last, two, minimum);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(got, c.expected);
        // Wholly on one display.
        bool onOne = false;
        // Edges may touch: 560 + 720 is exactly the first display's 1280.
        for (const PixelRect& d : two)
            onOne |= got.x >= d.x_px && got.y >= d.y_px && got.x + got.width <= d.x_px + d.width_px &&
                     got.y + got.height <= d.y_px + d.height_px;
        EXPECT_TRUE(onOne) << got.x << "," << got.y;
    }
    // The table leaves the full-screen flag out, so its passing through unchanged is checked here.
    EXPECT_EQ(fitToDisplays({100, 80, 720, 540, true}, two, minimum).fullScreen, true);
}

}  // namespace
}  // namespace pc
