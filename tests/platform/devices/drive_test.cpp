/*
 * Checks drive C, a host folder reached through DOS paths, and the command processor that makes
 * directories on it. Each test builds a temporary folder, puts a pc::Drive on it, and compares
 * both sides of the result: the machine's error text, caught by machineText, and what is really on
 * the host's disk. The tests go from path mapping to writing files, then to links and other odd
 * entries planted in the drive, to a listing that fails halfway, and last to the md command.
 */
#include "platform/drive.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "fault_setup.hpp"
#include "platform/errors.hpp"
#include "platform/text_screen.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

using faults::machineText;

TEST(Drive, DosPathsMapIntoTheFolderWithExistingNamesFoundWhateverTheirCase) {
    support::TempFolder root;
    fs::create_directory(root.path() / "Temp");
    pc::Drive c(root.path());
    // A name that exists keeps the host's spelling, here "Temp". A name that does not exist yet is
    // made lower case, so PLUMW.TXT becomes plumw.txt.
    EXPECT_EQ(c.hostPath("c:\\temp\\PLUMW.TXT"), root.path() / "Temp" / "plumw.txt");
    EXPECT_EQ(c.hostPath("C:/TEMP"), root.path() / "Temp");
    // A path without a drive letter starts at the drive's root, and a trailing backslash adds
    // nothing.
    EXPECT_EQ(c.hostPath("\\new\\"), root.path() / "new");
    EXPECT_EQ(c.hostPath("c:\\temp\\..\\x"), root.path() / "x");
}

TEST(Drive, NoPathLeavesTheDrivesFolder) {
    support::TempFolder outer;
    fs::create_directory(outer.path() / "c");
    // The link sits inside the drive but leads to its parent, so c:\link\x would land beside the
    // drive if links were followed.
    fs::create_directory_symlink(outer.path(), outer.path() / "c" / "link");
    pc::Drive c(outer.path() / "c");
    // In turn: up past the root with and without a drive letter, two other drives, a way through
    // the link, and a second colon inside a name.
    for (const char* path : {"c:\\..\\secret", "..\\..\\etc\\passwd", "a:\\x", "d:\\temp", "c:\\link\\x", "c:\\a:b"})
        EXPECT_EQ(machineText([&] { c.hostPath(path); }), "Path not found") << path;
}

TEST(Drive, CreatesAndOverwritesTextFiles) {
    support::TempFolder root;
    fs::create_directory(root.path() / "temp");
    pc::Drive c(root.path());
    {
        auto f = c.createText("c:\\temp\\plumw.txt");
        // This line is longer than the first one of the second run, so old text left behind by an
        // overwrite would show.
        f->writeLine("first run, a longer line");
        f->close();
    }
    {
        // The same path in another case has to reach the same file, not make a second one beside
        // it.
        auto f = c.createText("c:\\TEMP\\Plumw.Txt");
        f->writeLine("P L U M W I C K");
        // write adds no line end of its own, unlike writeLine, so the text brings its CR LF along.
        f->write("-99 \r\n");
        f->close();
    }
    EXPECT_EQ(support::readFile(root.path() / "temp" / "plumw.txt"), "P L U M W I C K\r\n-99 \r\n");
}

TEST(Drive, FailuresCarryTheMachinesTexts) {
    support::TempFolder root;
    pc::Drive c(root.path());
    // The temp folder is not there yet, and createText does not make missing folders.
    EXPECT_EQ(machineText([&] { c.createText("c:\\temp\\plumw.txt"); }), "Path not found");
    fs::create_directory(root.path() / "temp");
    c.setFailing(true);
    EXPECT_EQ(machineText([&] { c.createText("c:\\temp\\plumw.txt"); }), "Device I/O error");
    c.setFailing(false);
    // The file is opened while the drive works, so the failure switched on next meets a file
    // already open.
    auto f = c.createText("c:\\temp\\plumw.txt");
    c.setFailing(true);
    EXPECT_EQ(machineText([&] { f->writeLine("x"); }), "Device I/O error") << "a write fails as well as a create";
}

// What a planted entry does to a file made in drive C, with the kernel's confined look-up
// and with the step-by-step one used where the kernel has none.
struct Planted {
    const char* what;
    // Called once c/temp and the outside folder with kept.txt exist, and before the Drive is made.
    std::function<void(const fs::path& drive, const fs::path& outside)> plant;
    const char* dosPath;
    const char* machineText;
};

const std::vector<Planted>& plantedEntries() {
    static const std::vector<Planted> cases = {
        {"a dangling link to a new file outside",
         [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "new.txt", d / "temp" / "plumw.txt"); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"an upper-case dangling link",
         [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "new.txt", d / "temp" / "PLUMW.TXT"); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"a relative link up and out",
         [](const fs::path& d, const fs::path&) {
             // The link is resolved from c/temp, so two steps up reach the folder that holds both
             // c and outside.
             fs::create_symlink("../../outside/new.txt", d / "temp" / "plumw.txt");
         },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"a link to a file outside",
         [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "kept.txt", d / "temp" / "plumw.txt"); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"a folder that is a link",
         [](const fs::path& d, const fs::path& o) {
             // This remove takes only an empty folder, which temp still is at this point; the link
             // then takes its name.
             fs::remove(d / "temp");
             fs::create_directory_symlink(o, d / "temp");
         },
         "c:\\temp\\plumw.txt", "Path not found"},
        {"a hard link to a file outside",
         [](const fs::path& d, const fs::path& o) { fs::create_hard_link(o / "kept.txt", d / "temp" / "plumw.txt"); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"a FIFO", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "temp" / "plumw.txt").c_str(), 0600); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
        {"a folder of that name",
         [](const fs::path& d, const fs::path&) { fs::create_directory(d / "temp" / "plumw.txt"); },
         "c:\\temp\\plumw.txt", "Path/File access error"},
    };
    return cases;
}

// The parameter is passed to forceStepwiseLookup: true for the step-by-step look-up, false for the
// kernel's confined one. Both have to give the same results.
class DriveLookup : public ::testing::TestWithParam<bool> {};

TEST_P(DriveLookup, NoPlantedEntryTakesAFileOutOfTheDriveOrHoldsItUp) {
    for (const Planted& planted : plantedEntries()) {
        // Each case gets its own folders, so no planted entry is left for the next one.
        support::TempFolder top;
        const fs::path drive = top.path() / "c", outside = top.path() / "outside";
        fs::create_directories(drive / "temp");
        fs::create_directories(outside);
        std::ofstream(outside / "kept.txt") << "not the drive's";
        planted.plant(drive, outside);
        pc::Drive c(drive);
        c.forceStepwiseLookup(GetParam());
        // Opening and writing share one lambda, so an error from either counts. For the FIFO, a
        // plain open for writing would wait for a reader that never comes, and the test would hang
        // here instead of failing.
        EXPECT_EQ(machineText([&] { c.createText(planted.dosPath)->writeLine("x"); }), planted.machineText)
            << planted.what;
        EXPECT_EQ(faults::namesIn(outside), std::vector<std::string>{"kept.txt"}) << planted.what;
        EXPECT_EQ(support::readFile(outside / "kept.txt"), "not the drive's") << planted.what;
        // The result is ignored because it differs from case to case; what counts is that nothing
        // new appears outside.
        c.makeDirectory("c:\\temp\\plumw.txt\\sub");  // only a real folder of that name takes it
        EXPECT_EQ(faults::namesIn(outside), std::vector<std::string>{"kept.txt"}) << planted.what;
        // Fails only where an access error was expected and no note was kept. The case that ends
        // in "Path not found" needs no note.
        EXPECT_FALSE(c.failureNotes().empty() && std::string(planted.machineText) == "Path/File access error")
            << planted.what << ": the host is told why";
    }
}

// Links are refused below the drive's root, but the root itself may be one, so a player can keep
// the folder elsewhere.
TEST_P(DriveLookup, TheDrivesFolderMayItselfBeALink) {
    support::TempFolder top;
    fs::create_directories(top.path() / "real" / "temp");
    fs::create_directory_symlink(top.path() / "real", top.path() / "c");
    pc::Drive c(top.path() / "c");
    c.forceStepwiseLookup(GetParam());
    auto f = c.createText("c:\\temp\\plumw.txt");
    f->writeLine("P L U M W I C K");
    f->close();
    EXPECT_EQ(support::readFile(top.path() / "real" / "temp" / "plumw.txt"), "P L U M W I C K\r\n");
    EXPECT_TRUE(c.makeDirectory("c:\\new"));
    EXPECT_TRUE(fs::is_directory(top.path() / "real" / "new"));
}

INSTANTIATE_TEST_SUITE_P(Kernel, DriveLookup, ::testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "StepByStep" : "Confined"; });

TEST(Drive, AFailedListingKeepsTheLastGoodFileAndLeavesNoTemporary) {
    support::TempFolder root;
    fs::create_directory(root.path() / "temp");
    std::ofstream(root.path() / "temp" / "plumw.txt") << "the last good listing";
    pc::Drive c(root.path());
    {
        // The listing would be 1000 lines of 60 characters plus CR LF, 62000 bytes, well over the
        // limit of 16384. The error may come from a write or from close, so both are inside the
        // lambda.
        const faults::FileSizeLimit limit(16 * 1024);
        auto f = c.createText("c:\\temp\\plumw.txt");
        EXPECT_EQ(machineText([&] {
                      for (int i = 0; i < 1000; ++i) f->writeLine(std::string(60, '_'));
                      f->close();
                  }),
                  "Disk full");
        f->close();  // the failure path closes it again: that only lets it go
    }
    // The earlier listing is still whole, so the new text does not touch it until all of it has
    // been written.
    EXPECT_EQ(support::readFile(root.path() / "temp" / "plumw.txt"), "the last good listing");
    EXPECT_EQ(faults::namesIn(root.path() / "temp"), std::vector<std::string>{"plumw.txt"});
    ASSERT_EQ(c.failureNotes().size(), 1u);
    EXPECT_EQ(c.failureNotes()[0].what, "cannot write drive C file");
    EXPECT_EQ(c.failureNotes()[0].path, root.path() / "temp" / "plumw.txt");
    // The program sees the machine's "Disk full", while the note keeps the host's own reason for
    // the same failure.
    EXPECT_EQ(c.failureNotes()[0].why, "File too large");
}

TEST(CommandProcessor, MakesTheDirectoryAndReportsWhatItCannotDo) {
    support::TempFolder root;
    pc::Drive c(root.path());
    pc::TextScreen screen;
    pc::CommandProcessor command(c, screen);
    command.run("md c:\\temp");
    EXPECT_TRUE(fs::is_directory(root.path() / "temp"));
    EXPECT_EQ(screen.cursorRow(), 1) << "success prints nothing";

    // The folder exists by now, so a second md fails. Its message is on row 1 because the first
    // command printed nothing, and the next message follows on row 2.
    command.run("MD C:\\TEMP");
    EXPECT_EQ(screen.charAt(1, 1), 'U') << "Unable to create directory";
    command.run("del c:\\*.*");
    EXPECT_EQ(screen.charAt(2, 1), 'B') << "Bad command or file name: only md is known";
    command.run("md c:\\..\\outside");
    EXPECT_FALSE(fs::exists(root.path().parent_path() / "outside"));

    command.setAvailable(false);
    // With the command processor switched off, run throws instead of printing a message on the
    // screen.
    EXPECT_EQ(machineText([&] { command.run("md c:\\temp2"); }), "File not found");
    EXPECT_FALSE(fs::exists(root.path() / "temp2"));
}

}  // namespace
