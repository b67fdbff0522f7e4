// The print spool's library is loaded at the first print: a program names it nowhere in its
// binary, a run that never prints never maps it, and a library that cannot be loaded is a
// reason, not a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cups/private/cups_library.hpp"
#include "temp_folder.hpp"

extern char** environ;

namespace {

// What a command writes to its standard output.
std::string outputOf(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), got);
    ::pclose(pipe);
    return out;
}

TEST(CupsLibrary, NoProgramNamesItAmongTheLibrariesItNeeds) {
    for (const char* binary : {PLUMW10_BINARY, SNARLGT_BINARY}) {
        const std::string dynamic = outputOf(std::string("readelf -d '") + binary + "'");
        ASSERT_NE(dynamic.find("(NEEDED)"), std::string::npos) << "readelf read nothing of " << binary;
        EXPECT_EQ(dynamic.find("libcups"), std::string::npos) << binary << " needs libcups at start:\n" << dynamic;
    }
}

TEST(CupsLibrary, ARunThatPrintsNothingNeverMapsIt) {
    // A headless run with a print queue chosen, held open on its script until its memory map
    // has been read.
    const support::TempFolder folder;
    int script[2];
    ASSERT_EQ(::pipe(script), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, script[0], 0);
    posix_spawn_file_actions_addclose(&actions, script[1]);
    const std::string out = (folder.path() / "out").string();
    std::vector<std::string> args = {PLUMW10_BINARY, "--headless", "-", "--out", out, "--lpt1", "cups:"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, PLUMW10_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(script[0]);
    // The run is under way once it has mapped the libraries it starts with.
    std::string maps;
    for (int looks = 0; looks < 500 && maps.find("libstdc++") == std::string::npos; ++looks) {
        maps = support::readFile("/proc/" + std::to_string(child) + "/maps");
        if (maps.find("libstdc++") == std::string::npos) ::usleep(10000);
    }
    ::close(script[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_NE(maps.find("libstdc++"), std::string::npos) << "the run never started";
    EXPECT_EQ(maps.find("libcups"), std::string::npos) << "libcups is mapped with nothing printed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(CupsLibrary, OneThatCannotBeLoadedIsAReason) {
    const support::TempFolder folder;
    const std::string notALibrary = (folder.path() / "libcups.so.2").string();
    std::ofstream(notALibrary) << "not a shared object";
    for (const std::string& soname : {std::string("libpcquiz-no-such-library.so.2"), notALibrary}) {
        std::string why;
        EXPECT_EQ(pc::loadCupsLibrary(soname.c_str(), why), nullptr) << soname;
        EXPECT_NE(why.find(soname), std::string::npos) << "the reason names the library: " << why;
    }
    // The run's own library has every call the printer makes.
    std::string why;
    EXPECT_NE(pc::cupsLibrary(&why), nullptr) << why;
}

}  // namespace
