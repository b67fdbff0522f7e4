// Files made whole or not at all: a failure keeps the earlier file and leaves no temporary;
// pipes and devices are written where they are and never waited on at their open.
#include "platform/output_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "fault_setup.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

const std::string earlier = "the last good listing\r\n";

// Unnamed temporaries and named ones (file systems without unnamed files) alike.
class OutputFileTest : public ::testing::TestWithParam<bool> {
protected:
    // The switch is static and so outlives each test; TearDown sets it back, or the tests outside
    // this suite would inherit named temporaries.
    void SetUp() override { pc::OutputFile::useNamedTemporaries(GetParam()); }
    void TearDown() override { pc::OutputFile::useNamedTemporaries(false); }
};

TEST_P(OutputFileTest, TheNewFileShowsOnlyWhenCommittedAndNothingElseIsLeft) {
    support::TempFolder folder;
    const fs::path file = folder.path() / "plumw.txt";
    std::ofstream(file) << earlier;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        // The inner block matters: the folder is listed only after the OutputFile is destroyed, so
        // a temporary it failed to clean up would show.
        pc::OutputFile out(file);
        ASSERT_TRUE(out.ok()) << out.why();
        EXPECT_TRUE(out.replacing());
        ASSERT_TRUE(out.write(std::string(100000, 'n')));  // more than is buffered
        EXPECT_EQ(support::readFile(file), earlier) << "nothing shows before the commit";
        // Goes back over the first four of the 100000 bytes already written, which leaves "head"
        // and 99996 times 'n'.
        ASSERT_TRUE(out.writeAt(0, "head"));
        ASSERT_TRUE(out.commit()) << out.why();
    }
    EXPECT_EQ(support::readFile(file), "head" + std::string(99996, 'n'));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "a replaced file keeps its permissions";
    EXPECT_EQ(faults::namesIn(folder.path()), std::vector<std::string>{"plumw.txt"});
    {
        pc::OutputFile dropped(file);
        dropped.write("cut mid-w");
    }  // never committed
    EXPECT_EQ(support::readFile(file), "head" + std::string(99996, 'n'));
    EXPECT_EQ(faults::namesIn(folder.path()), std::vector<std::string>{"plumw.txt"});
}

TEST_P(OutputFileTest, AFullFileSystemKeepsTheEarlierFileAndSaysWhy) {
    support::TempFolder folder;
    const fs::path file = folder.path() / "plumw.txt";
    std::ofstream(file) << earlier;
    {
        // Half of what is written below, so the write cannot go in whole. The limit is declared
        // before the file and therefore still holds while the file is being destroyed.
        const faults::FileSizeLimit limit(16 * 1024);
        pc::OutputFile out(file);
        ASSERT_TRUE(out.ok()) << out.why();
        // The result is not checked: the failure may show at the write or only at the commit, but
        // commit must report it either way.
        out.write(std::string(32 * 1024, 'x'));
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(out.error(), EFBIG);
        EXPECT_EQ(out.why(), "File too large");
    }
    EXPECT_EQ(support::readFile(file), earlier);
    EXPECT_EQ(faults::namesIn(folder.path()), std::vector<std::string>{"plumw.txt"});

    faults::SmallDisk disk(64);
    // The skip leaves the test here, after the size limit checks above have already run.
    if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
    std::ofstream(disk.path() / "plumw.txt") << earlier;
    // Filled only once the earlier file is in place, so that the new contents are what finds no
    // room. The filler files in the listing below come from this call.
    disk.fill();
    pc::OutputFile out(disk.path() / "plumw.txt");
    out.write(std::string(32 * 1024, 'x'));
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.error(), ENOSPC);
    EXPECT_EQ(support::readFile(disk.path() / "plumw.txt"), earlier);
    EXPECT_EQ(faults::namesIn(disk.path()), (std::vector<std::string>{"filler", "filler2", "plumw.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Temporaries, OutputFileTest, ::testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "Named" : "Unnamed"; });

TEST(OutputFile, AnAdditionThatCannotGoInWholeIsTakenOutAgain) {
    support::TempFolder folder;
    const fs::path file = folder.path() / "lpt1.prn";
    pc::OutputFile out(file);
    // Unlike commit, publish puts the file in its place at once and leaves it open for additions.
    ASSERT_TRUE(out.publish());
    EXPECT_TRUE(fs::exists(file)) << "published at once, empty";
    EXPECT_EQ(out.addWhole("job one\r\n"), 0);
    {
        const faults::FileSizeLimit limit(4096);
        // Returns 0 or the errno value. The file holds 9 bytes, so part of these 8192 could still
        // fit under the limit of 4096; whatever went in has to be cut off again, back to those 9.
        EXPECT_EQ(out.addWhole(std::string(8192, 'x')), EFBIG);
    }
    EXPECT_EQ(support::readFile(file), "job one\r\n") << "the cut job is gone";
    EXPECT_EQ(out.addWhole("job three\r\n"), 0) << "the file stays open for later jobs";
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(support::readFile(file), "job one\r\njob three\r\n");
}

TEST(OutputFile, PipesAndDevicesAreWrittenInPlaceAndNeverWaitedOnAtTheirOpen) {
    support::TempFolder folder;
    const fs::path fifo = folder.path() / "lpt1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        pc::OutputFile noReader(fifo);  // would wait for ever if it waited for a reader
        EXPECT_FALSE(noReader.ok());
        // ENXIO is what a non-blocking open for writing gives on a pipe that nobody reads.
        EXPECT_EQ(noReader.error(), ENXIO);
    }
    // Non-blocking because there is no writer yet: a plain open would wait for one, and the writer
    // is opened later in this same thread. The reader stays open until the bytes are read, or the
    // pipe would lose them.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    {
        pc::OutputFile out(fifo);
        ASSERT_TRUE(out.ok()) << out.why();
        EXPECT_FALSE(out.replacing());
        EXPECT_FALSE(out.seekable());
        EXPECT_TRUE(out.write("job\r\n"));
        EXPECT_TRUE(out.commit());
    }
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "never renamed over";

    pc::OutputFile full("/dev/full");
    ASSERT_TRUE(full.ok()) << full.why();
    EXPECT_FALSE(full.replacing());
    // /dev/full opens normally and refuses each write with ENOSPC, so the error is looked for
    // after the commit.
    full.write("samples");
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(full.error(), ENOSPC);
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device is still there";
}

TEST(OutputFile, AnOpenFileNamedByTheSystemIsWrittenWhereItIs) {
    support::TempFolder folder;
    const fs::path file = folder.path() / "out.wav";
    std::ofstream(file) << "an earlier, longer recording";
    // O_WRONLY alone does not shorten the file, so its 28 earlier bytes are still there. The 8
    // bytes expected at the end show that OutputFile cuts off the old remainder.
    const int fd = ::open(file.c_str(), O_WRONLY);  // as a shell's `> out.wav` leaves it
    {
        pc::OutputFile out("/dev/fd/" + std::to_string(fd));
        ASSERT_TRUE(out.ok()) << out.why();
        EXPECT_FALSE(out.replacing()) << "never renamed over";
        EXPECT_TRUE(out.seekable());
        out.write("RIFF....");
        // Fills in the four dots after RIFF, which needs the descriptor to be seekable.
        out.writeAt(4, "size");
        EXPECT_TRUE(out.commit());
    }
    ::close(fd);
    EXPECT_EQ(support::readFile(file), "RIFFsize");
    EXPECT_EQ(faults::namesIn(folder.path()), std::vector<std::string>{"out.wav"});
}

TEST(OutputFile, APathThroughALinkReplacesTheFileAndKeepsTheLink) {
    support::TempFolder folder;
    std::ofstream(folder.path() / "real.wav") << earlier;
    // The target is relative to the link's own folder, not to the working directory. A commit that
    // renamed over the path as given would turn the link into a plain file and leave real.wav with
    // its old text.
    fs::create_symlink("real.wav", folder.path() / "link.wav");
    pc::OutputFile out(folder.path() / "link.wav");
    out.write("new");
    ASSERT_TRUE(out.commit()) << out.why();
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.wav"));
    EXPECT_EQ(support::readFile(folder.path() / "real.wav"), "new");

    // Neither of these is written or committed: the error is already known once the object is
    // built.
    pc::OutputFile intoFolder(folder.path());
    EXPECT_EQ(intoFolder.error(), EISDIR);
    pc::OutputFile nowhere(folder.path() / "missing" / "x");
    EXPECT_EQ(nowhere.error(), ENOENT);
}

TEST(OutputFile, AnEndSignalsHandlerRemovesANamedTemporary) {
    support::TempFolder folder;
    // A child process stands in for the program being ended. It leaves by _exit, which runs no
    // destructors, so only removeUnfinishedFiles can have removed the temporary, and the child
    // does not delete the parent's folder. Its switch to named temporaries does not reach the
    // parent either.
    const pid_t child = fork();
    if (child == 0) {
        pc::OutputFile::useNamedTemporaries(true);
        pc::OutputFile out(folder.path() / "plumw.txt");
        out.write(std::string(200000, 'x'));
        out.flush();
        // Exit code 2 means there was no single temporary to begin with, 1 that it was not
        // removed, 0 that all went well.
        if (faults::namesIn(folder.path()).size() != 1) _exit(2);  // the temporary, beside its place
        pc::removeUnfinishedFiles();
        _exit(faults::namesIn(folder.path()).empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the temporary was still there";
    EXPECT_TRUE(faults::namesIn(folder.path()).empty());
}

}  // namespace
