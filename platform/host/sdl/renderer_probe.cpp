#include "private/renderer_probe.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "private/renderer_verdict.hpp"

extern char** environ;

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// After the first picture, so that the child's start does not compete with the desktop
// drawing it.
constexpr auto probeDelay = std::chrono::milliseconds(250);
// A probe that has not answered by then is killed: its verdict is software.
constexpr auto probeTimeLimit = std::chrono::seconds(5);
// A GL renderer's name is a short line.
constexpr std::size_t longestAnswer = 256;

// `fd` moved clear of standard input, output and error (where a run started with one of
// them closed may have put it), close-on-exec.
int aboveStandard(int fd) {
    if (fd < 0 || fd > 2) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// The child's environment: this run's (taken on the window's thread, which is the one that
// could change it), with the variable that makes it the probe.
std::vector<std::string> probeEnvironment() {
    const std::string marker = std::string(rendererProbeVariable) + "=";
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, marker.c_str(), marker.size()) != 0) entries.emplace_back(*e);
    entries.push_back(marker + "1");
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

RendererProbe::RendererProbe(std::filesystem::path verdictFile, std::string command)
    : verdictFile_(std::move(verdictFile)), environment_(probeEnvironment()), arguments_{std::move(command)} {
    // The probe's thread takes no signal: an end signal stays with the threads that expect it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

RendererProbe::~RendererProbe() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
        // Not reaped yet, so the number is still the child's. Its end closes the pipe, which
        // wakes the thread.
        if (child_ > 0) ::kill(child_, SIGKILL);
    }
    abandon_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RendererProbe::run() {
    std::vector<char*> envp = pointersTo(environment_), argv = pointersTo(arguments_);
    int answer[2] = {-1, -1};
    if (::pipe2(answer, O_CLOEXEC) != 0) return;
    answer[0] = aboveStandard(answer[0]);
    answer[1] = aboveStandard(answer[1]);
    const int nothing = aboveStandard(::open("/dev/null", O_RDWR | O_CLOEXEC));
    const auto closeAll = [&] {
        for (const int fd : {answer[0], answer[1], nothing})
            if (fd >= 0) ::close(fd);
    };
    if (answer[0] < 0 || answer[1] < 0 || nothing < 0) {
        closeAll();
        return;
    }
    pid_t child = -1;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        abandon_.wait_for(lock, probeDelay, [this] { return abandoned_; });
        if (abandoned_) {
            closeAll();
            return;
        }
        // Spawned, not forked: a fork would leave every page of the window's memory to be
        // copied or made writable again at its next write, which the first click after the
        // probe would pay for (about a millisecond). The child holds none of the window's
        // descriptors (its display connection, the sound device) and takes every signal.
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_adddup2(&actions, nothing, 0);
        posix_spawn_file_actions_adddup2(&actions, answer[1], 1);
        posix_spawn_file_actions_adddup2(&actions, nothing, 2);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        if (posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), envp.data()) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        child_ = child;
    }
    ::close(answer[1]);
    ::close(nothing);
    if (child < 0) {
        ::close(answer[0]);
        return;
    }
    const std::optional<std::string> line = readLine(answer[0]);
    ::close(answer[0]);
    // Its answer is all the probe is for: whatever is left of its run is cut short. Waited for
    // without reaping, so that the number stays the child's until it is reaped under the lock.
    ::kill(child, SIGKILL);
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    bool abandoned = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        int status = 0;
        ::waitpid(child, &status, 0);
        child_ = -1;
        abandoned = abandoned_;
    }
    if (abandoned && !line) return;  // cut off by the run's end: the next start probes again
    writeRendererVerdict(verdictFile_, verdictOnProbe(line));
}

std::optional<std::string> RendererProbe::readLine(int fd) const {
    const Clock::time_point deadline = Clock::now() + probeTimeLimit;
    std::string got;
    char buffer[128];
    while (got.size() < longestAnswer) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;  // ended without a whole line
        got.append(buffer, static_cast<std::size_t>(n));
        if (const auto end = got.find('\n'); end != std::string::npos) return got.substr(0, end);
    }
    return std::nullopt;
}

}  // namespace pc
