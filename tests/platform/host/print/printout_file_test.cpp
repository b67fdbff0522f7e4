// The run's printout file, where LPT1 prints when there is no printer to print on: its folder
// as the desktop names it, a new file never made over or through another, each job whole.
#include "print/printout_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "fault_setup.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A home of the test's own, with the desktop's settings in config/, the folder the test
// starts in as the current one.
class PrintoutFileTest : public ::testing::Test {
protected:
    // Points HOME and XDG_CONFIG_HOME into a temporary folder, so that neither the user's own
    // settings nor their documents can affect a test or be touched by it. Only variables that were
    // set are saved.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        home = folder_.path() / "home";
        fs::create_directories(home / "config");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        before_ = fs::current_path();
    }
    // The current folder is put back first, because a test may have moved into the temporary
    // folder, which is removed once the fixture goes. Both variables are then unset before the
    // saved ones return, so one that was not set before is not set afterwards.
    void TearDown() override {
        fs::current_path(before_);
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

    std::vector<std::string> namesIn(const fs::path& folder) const {
        std::vector<std::string> names = faults::namesIn(folder);
        // A folder is listed in no fixed order, so the names are sorted to make the results
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The names the printout may take for the seconds around now, number `number`.
    std::vector<std::string> namesAroundNow(int number) const {
        std::vector<std::string> names;
        const auto now = Clock::now();
        // The name holds the time to the second and the file is made a little later than this
        // call, so the next two seconds are covered as well.
        for (int s = 0; s <= 2; ++s)
            names.push_back(pc::printoutName("plumw10", now + std::chrono::seconds(s), number));
        return names;
    }

    fs::path home;

private:
    support::TempFolder folder_;
    fs::path before_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PrintoutFileTest, TheFolderIsTheDesktopsDocumentsThenDocumentsThenDriveCThenTheCurrentOne) {
    const fs::path driveC = home / "drive_c", papers = home / "Papers", work = home / "work";
    for (const fs::path& p : {driveC, papers, work}) fs::create_directories(p);
    // The last resort is the current folder, so it is set to one that can be told apart from all
    // the others.
    fs::current_path(work);
    const fs::path userDirs = home / "config" / "user-dirs.dirs";
    std::string ignored;
    // The folders are added one at a time from the last choice to the first: with neither drive C
    // nor Documents the result is work, then drive C wins, then Documents.
    EXPECT_EQ(pc::printoutFolder(std::nullopt, &ignored), work) << "nothing else there";
    EXPECT_EQ(pc::printoutFolder(driveC, &ignored), driveC);
    fs::create_directories(home / "Documents");
    EXPECT_EQ(pc::printoutFolder(driveC, &ignored), home / "Documents");
    const struct {
        const char* line;
        fs::path folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", papers},
        {"XDG_PICTURES_DIR=\"$HOME/Papers\"", home / "Documents"},    // another folder's line
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home / "Documents"},         // the desktop's "none set"
        {"XDG_DOCUMENTS_DIR=\"$HOME/missing\"", home / "Documents"},  // no such folder
    };
    for (const auto& c : cases) {
        std::ofstream(userDirs) << c.line << "\n";
        EXPECT_EQ(pc::printoutFolder(driveC, &ignored), c.folder) << c.line;
        // Falling back because of what a readable settings file says is not reported; ignored is
        // filled only when the file itself can't be used, as with the FIFO below.
        EXPECT_EQ(ignored, "");
    }
    // mkfifo fails on a name that exists, so the regular file has to go first. Opening a FIFO to
    // read would wait for a writer, and the program would hang at its first printout.
    fs::remove(userDirs);
    ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0);
    EXPECT_EQ(pc::printoutFolder(driveC, &ignored), home / "Documents") << "a FIFO is never opened";
    EXPECT_NE(ignored.find("a FIFO, not a regular file"), std::string::npos) << ignored;
}

// The file is made by the first job and not by the constructor, so a run that prints nothing
// leaves nothing behind. The second job goes to the same file and keeps its non-ASCII character as
// UTF-8.
TEST_F(PrintoutFileTest, EachJobIsAddedWholeToOneNewFileNamedForTheProgramAndTheMoment) {
    fs::create_directories(home / "Documents");
    pc::PrintoutFile file("plumw10", std::nullopt);
    EXPECT_TRUE(file.path().empty()) << "nothing is made before the first job";
    EXPECT_TRUE(namesIn(home / "Documents").empty());
    EXPECT_EQ(file.add("first job\n"), 0);
    EXPECT_EQ(file.add("second job \u2502\n"), 0);
    const std::vector<std::string> names = namesIn(home / "Documents");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(plumw10 printout \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.txt)")))
        << names[0];
    EXPECT_EQ(file.path(), home / "Documents" / names[0]);
    EXPECT_EQ(support::readFile(file.path()), "first job\nsecond job \u2502\n");
}

TEST_F(PrintoutFileTest, ANameThatIsTakenByALinkOrAFileIsNeverWrittenThroughOrOver) {
    const fs::path documents = home / "Documents", victim = home / "victim.txt";
    fs::create_directories(documents);
    std::ofstream(victim) << "the user's own";
    // Every name the first file may take: a link for the first, a file for the second.
    for (const std::string& name : namesAroundNow(1)) fs::create_symlink(victim, documents / name);
    for (const std::string& name : namesAroundNow(2)) std::ofstream(documents / name) << "an earlier run's";
    pc::PrintoutFile file("plumw10", std::nullopt);
    ASSERT_EQ(file.add("job\n"), 0);
    EXPECT_NE(file.path().filename().string().find(" (3).txt"), std::string::npos) << file.path();
    EXPECT_EQ(support::readFile(file.path()), "job\n");
    EXPECT_EQ(support::readFile(victim), "the user's own");
    for (const std::string& name : namesAroundNow(2))
        EXPECT_EQ(support::readFile(documents / name), "an earlier run's");
}

// The file is looked at anew for each job, since its name may have come to mean something else in
// between. First a link and then a FIFO takes its place, and each time the next job goes to a new
// file.
TEST_F(PrintoutFileTest, WhatTookTheFilesPlaceIsLeftAloneAndTheNextJobStartsAFileBesideIt) {
    const fs::path documents = home / "Documents", victim = home / "victim.txt";
    fs::create_directories(documents);
    std::ofstream(victim) << "the user's own";
    pc::PrintoutFile file("plumw10", std::nullopt);
    ASSERT_EQ(file.add("one\n"), 0);
    const fs::path first = file.path();
    fs::remove(first);
    fs::create_symlink(victim, first);
    ASSERT_EQ(file.add("two\n"), 0);
    EXPECT_NE(file.path(), first);
    EXPECT_EQ(support::readFile(victim), "the user's own") << "the link is not followed";
    EXPECT_EQ(support::readFile(file.path()), "two\n");
    const fs::path second = file.path();
    fs::remove(second);
    // Opening a FIFO to write would wait for a reader that never comes, so a plain reopening by
    // name would hang this test.
    ASSERT_EQ(::mkfifo(second.c_str(), 0600), 0);
    ASSERT_EQ(file.add("three\n"), 0) << "a FIFO holds nothing up";
    EXPECT_EQ(fs::status(second).type(), fs::file_type::fifo);
    EXPECT_EQ(support::readFile(file.path()), "three\n");
    EXPECT_EQ(file.add("four\n"), 0);
    EXPECT_EQ(support::readFile(file.path()), "three\nfour\n") << "a file still in its place is added to";
}

TEST_F(PrintoutFileTest, AJobThatDoesNotFitIsTakenOutAgainAndAFirstOneLeavesNoFile) {
    fs::create_directories(home / "Documents");
    // Twice the limit, so that part of the job can reach the file before the write fails.
    const std::string big(8192, 'x');
    pc::PrintoutFile file("plumw10", std::nullopt);
    const faults::FileSizeLimit limit(4096);
    EXPECT_EQ(file.add(big), EFBIG);
    EXPECT_TRUE(namesIn(home / "Documents").empty()) << "no empty file left behind";
    ASSERT_EQ(file.add("small\n"), 0);
    // After small the file holds 6 bytes, so up to 4090 bytes of the big job could still fit
    // before the limit of 4096. They must be cut off again, leaving the 6 bytes of the earlier
    // job.
    EXPECT_EQ(file.add(big), EFBIG);
    EXPECT_EQ(support::readFile(file.path()), "small\n");
}

}  // namespace
