// A build without libpng: each snapshot keeps its dumps (text and attributes, or indexes and
// palette) and leaves the picture out; a PNG file asked for says why it is not written.
#include <gtest/gtest.h>

#include <string>

#include "headless_runs.hpp"
#include "picture_files/png_file.hpp"

namespace {

namespace fs = std::filesystem;

bool anyPng(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".png") return true;
    return false;
}

TEST(NoPngFiles, HeadlessRunsWriteEveryDumpButThePicture) {
    const struct {
        const char* binary;
        std::vector<const char*> dumps;
    } cases[] = {
        {PLUMW10_BINARY, {"first.txt", "first.attr", "final.txt", "final.attr"}},
        {SNARLGT_BINARY, {"first.idx", "first.pal", "final.txt", "final.attr"}},  // the end puts text back
    };
    for (const auto& c : cases) {
        const support::ProgramRun run = support::runBinary(c.binary, "idle 1000\nsnap first\n");
        EXPECT_EQ(run.status, 0) << c.binary << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << c.binary << ": nothing to say about pictures nobody asked for";
        for (const char* dump : c.dumps) EXPECT_TRUE(fs::exists(run.out() / dump)) << c.binary << ": " << dump;
        EXPECT_EQ(support::readFile(run.out() / "exit.txt"), "script\n") << c.binary;
        EXPECT_FALSE(anyPng(run.out())) << c.binary;
    }
}

TEST(NoPngFiles, APngFileAskedForIsRefusedWithTheReason) {
    const support::TempFolder folder;
    std::string why;
    EXPECT_FALSE(pc::pngWritable());
    EXPECT_FALSE(pc::writePng(folder.path() / "shot.png", pc::Picture{1, 1, {pc::Rgb{}}}, &why));
    EXPECT_EQ(why, "this build writes no PNG files (it was built without libpng)");
    EXPECT_FALSE(fs::exists(folder.path() / "shot.png"));
}

}  // namespace
