// plumw10 --terminal on a pseudo-terminal whose reader stopped reading: the program is held in
// its write of a picture, and an end signal still ends it within a moment, by that signal,
// with the terminal's settings put back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The person's side of the terminal, read until `text` shows (5 s at most).
bool waitFor(int person, const std::string& text) {
    std::string seen;
    const Clock::time_point end = Clock::now() + 5s;
    while (seen.find(text) == std::string::npos) {
        if (Clock::now() > end) return false;
        pollfd fd{person, POLLIN, 0};
        if (::poll(&fd, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(person, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Fills what the terminal holds for its reader, as a program's output does when nobody reads
// it: until it takes no more, even after it has moved what it holds along its queue.
void fillTerminal(int terminal) {
    const int writer = ::open(("/proc/self/fd/" + std::to_string(terminal)).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    ASSERT_GE(writer, 0);
    const std::string block(4096, 'x');
    for (int still = 0; still < 5;) {
        bool took = false;
        while (::write(writer, block.data(), block.size()) > 0) took = true;
        still = took ? 0 : still + 1;
        std::this_thread::sleep_for(20ms);
    }
    ::close(writer);
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}

TEST(StalledTerminal, AnEndSignalEndsTheRunWithinAMomentAndPutsTheSettingsBack) {
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer runs a signal's handler only once the thread it came to is back from its
    // system call, which a write into a terminal nobody reads never is.
    GTEST_SKIP() << "a ThreadSanitizer build never runs the handler of a signal to a thread held in a write";
#endif
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int person = -1, terminal = -1;
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        ASSERT_EQ(::openpty(&person, &terminal, nullptr, nullptr, &size), 0);
        termios before{};
        ASSERT_EQ(::tcgetattr(terminal, &before), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(person);
            ::setsid();
            ::ioctl(terminal, TIOCSCTTY, 0);
            for (int fd = 0; fd < 3; ++fd) ::dup2(terminal, fd);
            ::close(terminal);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(PLUMW10_BINARY, "plumw10", "--terminal", "--mute", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(waitFor(person, "P l u m w i c k")) << "no opening page";
        // The reader stops; a new size makes the program paint the whole page again, into a
        // terminal that takes no more.
        fillTerminal(terminal);
        size.ws_col = 100;
        ::ioctl(person, TIOCSWINSZ, &size);
        std::this_thread::sleep_for(300ms);
        ::kill(child, signal);
        int status = 0;
        pid_t ended = 0;
        const Clock::time_point deadline = Clock::now() + 2s;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (ended != child) {
            ADD_FAILURE() << "still running 2 s after the signal";
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                << "status " << status << ": not ended by the signal (a shell's " << 128 + signal << ")";
            termios after{};
            ASSERT_EQ(::tcgetattr(terminal, &after), 0);
            EXPECT_TRUE(sameSettings(after, before)) << "the terminal's settings were not put back";
        }
        ::close(person);
        ::close(terminal);
    }
}

}  // namespace
