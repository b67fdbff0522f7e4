// Drive C's own folder is made under the user's data folder, which a home names only when it
// is an absolute path: with HOME unset, empty or relative, plumw10 says so in one line and ends
// with status 2, making nothing anywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fault_setup.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(DriveCHome, AHomeThatIsNoAbsolutePathIsNone) {
    const std::string noFolder = ", so drive C has no folder: name one with --drive-c DIR\n";
    const struct {
        const char* home;  // the environment's HOME; null: unset
        std::string says;
    } cases[] = {
        {nullptr, "plumw10: HOME is not set" + noFolder},
        {"", "plumw10: HOME is not set" + noFolder},
        {"relhome", "plumw10: HOME is not an absolute path" + noFolder},
        {".", "plumw10: HOME is not an absolute path" + noFolder},
        {"relhome/", "plumw10: HOME is not an absolute path" + noFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home ? std::string("HOME='") + c.home + "'" : std::string("HOME unset"));
        const support::TempFolder folder;
        fs::create_directory(folder.path() / "relhome");
        const fs::path errors = folder.path() / "errors.txt";
        // No display and no terminal: a run that got past drive C would end for want of a host.
        const std::string command = "cd '" + folder.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    "-u XDG_DATA_HOME " + (c.home ? "HOME='" + std::string(c.home) + "'" : "-u HOME") +
                                    " '" PLUMW10_BINARY "' </dev/null >/dev/null 2>'" + errors.string() + "'";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        EXPECT_EQ(support::readFile(errors), c.says);
        EXPECT_EQ(faults::namesIn(folder.path() / "relhome"), std::vector<std::string>{}) << "made under the home";
        EXPECT_EQ(faults::namesIn(folder.path()), (std::vector<std::string>{"errors.txt", "relhome"}));
    }
}

}  // namespace
