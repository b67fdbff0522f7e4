// A second end signal ends a program in a terminal at once: no half-made file stays behind.
#include "terminal/private/terminal_signals.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fault_setup.hpp"
#include "platform/output_file.hpp"
#include "temp_folder.hpp"

namespace {

TEST(TerminalSignals, ASecondEndSignalInTheMiddleOfAFileLeavesNoTemporary) {
    support::TempFolder folder;
    std::ofstream(folder.path() / "plumw.txt") << "the last good listing";
    const pid_t child = fork();
    if (child == 0) {
        pc::TerminalSignals signals;
        pc::OutputFile::useNamedTemporaries(true);  // the case where a name exists all along
        pc::OutputFile listing(folder.path() / "plumw.txt");
        listing.write(std::string(100000, 'x'));
        listing.flush();
        if (faults::namesIn(folder.path()).size() != 2) _exit(2);
        ::raise(SIGTERM);  // asks the program to end; it does not come round to it
        ::raise(SIGTERM);  // ends it here
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The second signal ends it by that signal, as a shell expects of an end from outside.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status)
                                     << " (2: no temporary to begin with; 3: the second signal did not end it)";
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(faults::namesIn(folder.path()), std::vector<std::string>{"plumw.txt"});
    EXPECT_EQ(support::readFile(folder.path() / "plumw.txt"), "the last good listing");
}

}  // namespace
