// An end signal always ends a run. A host takes it at its next wait and ends in order; a run
// whose thread is held where no signal reaches it (restarted after the handler) is ended a
// moment later without it: its unfinished files removed, the host's emergency restore made,
// and the process ended by the signal, as a shell expects of an end from outside.
#include "common/end_signals.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/file_printer.hpp"
#include "fault_setup.hpp"
#include "platform/output_file.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The host's emergency restore, as the child calls it: a mark on a pipe the test reads.
int restoreMarks = -1;
void markRestore() noexcept {
    const char mark = 'r';
    [[maybe_unused]] const ssize_t n = ::write(restoreMarks, &mark, 1);
}

struct HeldRun {
    const char* name;
    int signal;
    // What the run's thread is in when the signal comes; returns only if the run sees the end.
    std::function<void(const fs::path& folder, const pc::EndSignals& ends)> held;
    bool restored;   // whether the run ends without its host (else in order)
    bool neverBack;  // held in one system call for good, the interrupted call restarted inside it
};

// ThreadSanitizer runs a signal's handler only once the thread it came to is back from its
// system call: a thread held in one for good never runs it there.
#if defined(__SANITIZE_THREAD__)
constexpr bool handlersWaitForTheSystemCall = true;
#else
constexpr bool handlersWaitForTheSystemCall = false;
#endif

// A child that runs as a host does, with a file half written, and is held as `run` says.
struct Child {
    const HeldRun* run = nullptr;
    support::TempFolder folder;
    pid_t pid = -1;
    int ready = -1, marks = -1;
    std::optional<int> status;
};

[[noreturn]] void childRun(const HeldRun& run, const fs::path& folder, int ready, int marks) {
    restoreMarks = marks;
    std::optional<pc::EndSignals> ends(
        std::in_place, [] {}, markRestore);
    pc::OutputFile::useNamedTemporaries(true);  // the unfinished file has a name all along
    pc::OutputFile listing(folder / "plumw.txt");
    listing.write(std::string(100000, 'x'));
    listing.flush();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) _exit(2);
    run.held(folder, *ends);
    // Taken in order: the host puts back what it has and the run dies by the signal.
    const int signal = ends->taken();
    listing.abandon();
    ends.reset();
    pc::dieBySignal(signal);
    _exit(3);
}

TEST(EndSignals, EndTheRunWithinAMomentWhateverItIsHeldIn) {
    const HeldRun runs[] = {
        {"a host that takes the end at its next wait", SIGTERM,
         [](const fs::path&, const pc::EndSignals& ends) {
             while (ends.taken() == 0) std::this_thread::sleep_for(10ms);
         },
         false, false},
        {"the open of a FIFO that nobody writes", SIGTERM,
         [](const fs::path& folder, const pc::EndSignals&) {
             ::mkfifo((folder / "state").c_str(), 0600);
             ::open((folder / "state").c_str(), O_RDONLY);
         },
         true, true},
        {"a printer FIFO whose reader stopped reading", SIGINT,
         [](const fs::path& folder, const pc::EndSignals&) {
             ::mkfifo((folder / "lpt1").c_str(), 0600);
             [[maybe_unused]] const int reader = ::open((folder / "lpt1").c_str(), O_RDONLY | O_NONBLOCK);
             pc::FilePrinter printer(folder / "lpt1");
             printer.write(std::string(1 << 20, 'p'));
         },
         true, false},
        {"a write to a terminal whose reader stopped reading", SIGHUP,
         [](const fs::path&, const pc::EndSignals&) {
             int person = -1, terminal = -1;
             if (::openpty(&person, &terminal, nullptr, nullptr, nullptr) != 0) _exit(4);
             // As a host writes a picture: a write the signal cuts short goes on with the rest.
             const std::string picture(1 << 20, 'x');
             for (std::size_t done = 0; done < picture.size();) {
                 const ssize_t n = ::write(terminal, picture.data() + done, picture.size() - done);
                 if (n > 0) done += static_cast<std::size_t>(n);
             }
         },
         true, false},
        {"a wait that goes on after each signal", SIGTERM,
         [](const fs::path&, const pc::EndSignals&) {
             for (;;) ::poll(nullptr, 0, 10000);
         },
         true, false},
    };
    // All at once: each takes about a second.
    std::deque<Child> children;  // each stays where it is made
    for (const HeldRun& run : runs)
        if (!(run.neverBack && handlersWaitForTheSystemCall)) children.emplace_back().run = &run;
    for (Child& c : children) {
        int readyPipe[2], marksPipe[2];
        ASSERT_EQ(::pipe(readyPipe), 0);
        ASSERT_EQ(::pipe(marksPipe), 0);
        c.pid = fork();
        if (c.pid == 0) childRun(*c.run, c.folder.path(), readyPipe[1], marksPipe[1]);
        ::close(readyPipe[1]);
        ::close(marksPipe[1]);
        c.ready = readyPipe[0];
        c.marks = marksPipe[0];
    }
    for (Child& c : children) {
        char byte = 0;
        EXPECT_EQ(::read(c.ready, &byte, 1), 1) << c.run->name << ": the child did not start";
        ::close(c.ready);
    }
    std::this_thread::sleep_for(300ms);  // into what holds them
    for (Child& c : children) ::kill(c.pid, c.run->signal);
    const Clock::time_point deadline = Clock::now() + 2s;
    for (Child& c : children) {
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(c.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (ended == c.pid) c.status = status;
    }
    for (Child& c : children) {
        SCOPED_TRACE(c.run->name);
        if (!c.status) {
            ADD_FAILURE() << "still running 2 s after the signal";
            ::kill(c.pid, SIGKILL);
            ::waitpid(c.pid, nullptr, 0);
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(*c.status)) << "exit status " << WEXITSTATUS(*c.status);
        EXPECT_EQ(WTERMSIG(*c.status), c.run->signal);
        char mark = 0;
        const bool restored = ::read(c.marks, &mark, 1) == 1;
        EXPECT_EQ(restored, c.run->restored) << "the host's emergency restore";
        for (const std::string& name : faults::namesIn(c.folder.path()))
            EXPECT_TRUE(name == "state" || name == "lpt1") << "left behind: " << name;
        ::close(c.marks);
    }
}

}  // namespace
