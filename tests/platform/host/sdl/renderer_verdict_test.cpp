// The renderer probe's verdict: OpenGL only for a GL renderer that is not one of Mesa's
// software rasterisers, and remembered for a week; a verdict file that is missing, not ours
// or cannot be written leaves the window on the software renderer.
#include "sdl/private/renderer_verdict.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "temp_folder.hpp"

namespace pc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(RendererVerdict, OpenGlOnlyForARendererThatIsNoSoftwareRasteriser) {
    const struct {
        std::optional<std::string_view> answer;  // the probe's line; none: it failed or timed out
        bool opengl;
        const char* kept;  // what the verdict keeps of it
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"LLVMPIPE (LLVM 15.0.6, 128 bits)", false, "LLVMPIPE (LLVM 15.0.6, 128 bits)"},
        {"Gallium 0.4 on softpipe", false, "Gallium 0.4 on softpipe"},
        {"Software Rasterizer (SWRast)", false, "Software Rasterizer (SWRast)"},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", true, "NVIDIA GeForce GTX 1060/PCIe/SSE2"},
        {"  AMD Radeon\tRX 580\r", true, "AMD Radeon RX 580"},  // made one clean line
        {"", false, "(the OpenGL probe named no renderer)"},
        {std::nullopt, false, "(no OpenGL renderer found)"},
    };
    for (const auto& c : cases) {
        const RendererVerdict verdict = verdictOnProbe(c.answer);
        SCOPED_TRACE(c.answer ? std::string(*c.answer) : "(no answer)");
        EXPECT_EQ(verdict.opengl, c.opengl);
        EXPECT_EQ(verdict.glRenderer, c.kept);
    }
}

class RendererVerdictFile : public ::testing::Test {
protected:
    RendererVerdictFile() { setenv("XDG_STATE_HOME", temp_.path().c_str(), 1); }
    ~RendererVerdictFile() override { unsetenv("XDG_STATE_HOME"); }
    static fs::file_time_type now() { return fs::file_time_type::clock::now(); }
    const support::TempFolder temp_;
};

TEST_F(RendererVerdictFile, IsReadBackAsWrittenAndStaleAfterAWeek) {
    const auto file = rendererVerdictFile("Plumwick");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, temp_.path() / "plumwick" / "renderer");
    EXPECT_FALSE(readRendererVerdict(*file, now())) << "no file yet";
    for (const RendererVerdict& verdict :
         {RendererVerdict{true, "Mesa Intel(R) Xe Graphics"}, RendererVerdict{false, "llvmpipe (LLVM 15.0.6)"}}) {
        ASSERT_TRUE(writeRendererVerdict(*file, verdict));
        const auto read = readRendererVerdict(*file, now());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->verdict, verdict);
        EXPECT_FALSE(read->stale);
    }
    std::ifstream in(*file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "software llvmpipe (LLVM 15.0.6)\n") << "for a player who wonders";
    EXPECT_EQ(fs::directory_iterator(file->parent_path())->path(), *file) << "no temporary file left";

    const fs::file_time_type written = fs::last_write_time(*file);
    EXPECT_FALSE(readRendererVerdict(*file, written + verdictLifetime - 1min)->stale);
    EXPECT_TRUE(readRendererVerdict(*file, written + verdictLifetime + 1min)->stale);
    EXPECT_TRUE(readRendererVerdict(*file, written - 48h)->stale) << "dated in the future: a clock set back";
}

TEST_F(RendererVerdictFile, IsNoneWhenItIsNotOurs) {
    const fs::path file = temp_.path() / "renderer";
    const std::vector<std::string> garbled = {"",
                                              "\n",
                                              "OpenGL NVIDIA\n",
                                              "hardware NVIDIA\n",
                                              "opengl " + std::string(600, 'x') + "\n",
                                              std::string("\x01\x7f\xff", 3)};
    for (const std::string& text : garbled) {
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_FALSE(readRendererVerdict(file, now())) << text;
    }
    // A bare verdict word is ours (the probe's answer may have been nothing at all).
    std::ofstream(file) << "opengl\n";
    EXPECT_TRUE(readRendererVerdict(file, now())->verdict.opengl);
    fs::remove(file);
    fs::create_directory(file);  // a folder where the file should be
    EXPECT_FALSE(readRendererVerdict(file, now()));
}

TEST_F(RendererVerdictFile, ThatCannotBeWrittenIsRefusedQuietly) {
    // The state folder's place taken by a file: nothing can be made there.
    std::ofstream(temp_.path() / "plumwick") << "not a folder";
    const auto file = rendererVerdictFile("Plumwick");
    ASSERT_TRUE(file);
    EXPECT_FALSE(writeRendererVerdict(*file, {true, "Radeon"}));
    EXPECT_FALSE(readRendererVerdict(*file, now()));
    if (::geteuid() != 0) {  // root writes in a read-only folder anyway
        const fs::path locked = temp_.path() / "locked";
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(writeRendererVerdict(locked / "renderer", {true, "Radeon"}));
        fs::permissions(locked, fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace pc
