#include "platform/drive.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/errors.hpp"
#include "platform/text_screen.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string machineText(const std::function<void()>& f) {
    try {
        f();
    } catch (const pc::DeviceError& e) {
        return e.what();
    }
    return "";
}

TEST(Drive, DosPathsMapIntoTheFolderWithExistingNamesFoundWhateverTheirCase) {
    TempFolder root;
    fs::create_directory(root.path / "Temp");
    pc::Drive c(root.path);
    EXPECT_EQ(c.hostPath("c:\\temp\\PLUMW.TXT"), root.path / "Temp" / "plumw.txt");
    EXPECT_EQ(c.hostPath("C:/TEMP"), root.path / "Temp");
    EXPECT_EQ(c.hostPath("\\new\\"), root.path / "new");
    EXPECT_EQ(c.hostPath("c:\\temp\\..\\x"), root.path / "x");
}

TEST(Drive, NoPathLeavesTheDrivesFolder) {
    TempFolder outer;
    fs::create_directory(outer.path / "c");
    fs::create_directory_symlink(outer.path, outer.path / "c" / "link");
    pc::Drive c(outer.path / "c");
    for (const char* path : {"c:\\..\\secret", "..\\..\\etc\\passwd", "a:\\x", "d:\\temp", "c:\\link\\x", "c:\\a:b"})
        EXPECT_EQ(machineText([&] { c.hostPath(path); }), "Path not found") << path;
}

TEST(Drive, CreatesAndOverwritesTextFiles) {
    TempFolder root;
    fs::create_directory(root.path / "temp");
    pc::Drive c(root.path);
    {
        auto f = c.createText("c:\\temp\\plumw.txt");
        f->writeLine("first run, a longer line");
        f->close();
    }
    {
        auto f = c.createText("c:\\TEMP\\Plumw.Txt");
        f->writeLine("P L U M W I C K");
        f->write("-99 \r\n");
        f->close();
    }
    EXPECT_EQ(slurp(root.path / "temp" / "plumw.txt"), "P L U M W I C K\r\n-99 \r\n");
}

TEST(Drive, FailuresCarryTheMachinesTexts) {
    TempFolder root;
    pc::Drive c(root.path);
    EXPECT_EQ(machineText([&] { c.createText("c:\\temp\\plumw.txt"); }), "Path not found");
    fs::create_directory(root.path / "temp");
    c.setFailing(true);
    EXPECT_EQ(machineText([&] { c.createText("c:\\temp\\plumw.txt"); }), "Device I/O error");
    c.setFailing(false);
    auto f = c.createText("c:\\temp\\plumw.txt");
    c.setFailing(true);
    EXPECT_EQ(machineText([&] { f->writeLine("x"); }), "Device I/O error") << "a write fails as well as a create";
}

TEST(CommandProcessor, MakesTheDirectoryAndReportsWhatItCannotDo) {
    TempFolder root;
    pc::Drive c(root.path);
    pc::TextScreen screen;
    pc::CommandProcessor command(c, screen);
    command.run("md c:\\temp");
    EXPECT_TRUE(fs::is_directory(root.path / "temp"));
    EXPECT_EQ(screen.cursorRow(), 1) << "success prints nothing";

    command.run("MD C:\\TEMP");
    EXPECT_EQ(screen.charAt(1, 1), 'U') << "Unable to create directory";
    command.run("del c:\\*.*");
    EXPECT_EQ(screen.charAt(2, 1), 'B') << "Bad command or file name: only md is known";
    command.run("md c:\\..\\outside");
    EXPECT_FALSE(fs::exists(root.path.parent_path() / "outside"));

    command.setAvailable(false);
    EXPECT_EQ(machineText([&] { command.run("md c:\\temp2"); }), "File not found");
    EXPECT_FALSE(fs::exists(root.path / "temp2"));
}

}  // namespace
