#include "private/terminal_modes.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace pc {

namespace {

constexpr std::size_t titleRoom = 128;
// Room for what puts the terminal back, kept where a signal handler can reach it.
constexpr std::size_t leaveRoom = 512;

// Where the terminal's modes are: not entered, entered, or being put back by the host (which
// a terminal that stopped reading can hold there).
enum ModesState : int { notEntered, entered, leaving };

// The one copy of what to put back, where a signal handler can reach it. Written before
// `state` is set to entered and only read after it is taken back.
struct Restore {
    int inputFd = -1;
    int outputFd = -1;
    char leave[leaveRoom] = {};
    std::size_t leaveSize = 0;
    termios original{};
    // Standard error while held: the terminal it was, and the file that holds its lines.
    int savedError = -1;
    int heldError = -1;
    std::atomic<int> state{notEntered};
};
Restore restore;

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to take the state");

void writeAll(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Writes as much as the terminal takes at once: one that stopped reading gets no more, and
// the run that ends does not wait on it. Signal-safe.
void writeWithoutWaiting(int fd, const char* bytes, std::size_t size) noexcept {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return;
    const bool blocking = !(flags & O_NONBLOCK);
    // The shell shares this open terminal: it finds it as it was once the run has ended.
    if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    writeAll(fd, bytes, size);
    if (blocking) fcntl(fd, F_SETFL, flags);
}

// How the terminal is put back: by the host, waiting for the terminal to take every byte and
// show it before its settings change; or when the run ends without the host, waiting on
// nothing.
enum class Waiting { yes, no };

void writeOut(Waiting waiting, int fd, const char* bytes, std::size_t size) noexcept {
    if (waiting == Waiting::yes)
        writeAll(fd, bytes, size);
    else
        writeWithoutWaiting(fd, bytes, size);
}

// Whether standard error is the terminal of `fd`.
bool errorIsTerminal(int fd) {
    struct stat error {
    }, terminal{};
    return isatty(STDERR_FILENO) && fstat(STDERR_FILENO, &error) == 0 && fstat(fd, &terminal) == 0 &&
           error.st_rdev == terminal.st_rdev;
}

void holdStandardError() {
    if (!errorIsTerminal(restore.outputFd)) return;
    FILE* held = tmpfile();
    if (!held) return;
    restore.heldError = dup(fileno(held));
    fclose(held);
    restore.savedError = dup(STDERR_FILENO);
    if (restore.heldError < 0 || restore.savedError < 0 || dup2(restore.heldError, STDERR_FILENO) < 0) {
        if (restore.heldError >= 0) close(restore.heldError);
        if (restore.savedError >= 0) close(restore.savedError);
        restore.heldError = restore.savedError = -1;
    }
}

// Standard error back to the terminal, with the lines held meanwhile. Signal-safe.
void releaseStandardError(Waiting waiting) noexcept {
    if (restore.savedError < 0) return;
    dup2(restore.savedError, STDERR_FILENO);
    close(restore.savedError);
    restore.savedError = -1;
    char buffer[512];
    if (lseek(restore.heldError, 0, SEEK_SET) == 0) {
        ssize_t n;
        while ((n = ::read(restore.heldError, buffer, sizeof buffer)) > 0)
            writeOut(waiting, STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    }
    close(restore.heldError);
    restore.heldError = -1;
}

// Puts the modes back; standard error too when `withErrors` (the host may be in the middle of
// putting it back itself).
void putBack(Waiting waiting, bool withErrors) noexcept {
    const int savedErrno = errno;
    writeOut(waiting, restore.outputFd, restore.leave, restore.leaveSize);
    // Let the terminal finish what it shows before the settings change under it, and drop
    // reports and keys not read yet: they were meant for the program, not for the shell.
    if (waiting == Waiting::yes) {
        tcsetattr(restore.inputFd, TCSAFLUSH, &restore.original);
    } else {
        tcsetattr(restore.inputFd, TCSANOW, &restore.original);
        tcflush(restore.inputFd, TCIFLUSH);
    }
    if (withErrors) releaseStandardError(waiting);
    errno = savedErrno;
}

}  // namespace

ModeSequences xtermModeSequences() {
    return {
        // No automatic wrapping: a cell in the last column must not scroll the picture.
        .enter = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J",
        .leave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l",
        // Button presses, drags and all motion, reported in the SGR form (any size of terminal).
        .enterMouse = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h",
        .leaveMouse = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l",
        // The terminal's own title onto its title stack, and back (terminals without one keep
        // the program's title).
        .titleStart = "\x1b[22;0t\x1b]2;",
        .titleEnd = "\x07",
        .titleLeave = "\x1b[23;0t",
    };
}

TerminalModes::TerminalModes(int inputFd, int outputFd, const ModeSequences& sequences, bool mouseReports,
                             const std::string& title)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      sequences_(sequences),
      mouseReports_(mouseReports && !sequences.enterMouse.empty()),
      title_(sequences.titleStart.empty() ? std::string() : title.substr(0, titleRoom)) {}

TerminalModes::~TerminalModes() { leave(); }

bool TerminalModes::entered() const { return restore.state.load() == ModesState::entered; }

bool TerminalModes::enter() {
    if (restore.state.load() != ModesState::notEntered) return true;
    termios original{};
    if (tcgetattr(inputFd_, &original) != 0) return false;
    termios raw = original;
    // Bytes as typed: no echo, no lines, Ctrl+C and Ctrl+Z as keys, no flow control, CR as CR.
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cflag |= CS8;
    // Output untouched by the driver: the painter writes positions, never line ends.
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd_, TCSAFLUSH, &raw) != 0) return false;

    std::string leave;
    if (mouseReports_) leave += sequences_.leaveMouse;
    leave += sequences_.leave;
    if (!title_.empty()) leave += sequences_.titleLeave;
    leave.resize(std::min(leave.size(), leaveRoom));

    restore.inputFd = inputFd_;
    restore.outputFd = outputFd_;
    std::copy(leave.begin(), leave.end(), restore.leave);
    restore.leaveSize = leave.size();
    restore.original = original;
    holdStandardError();
    restore.state.store(ModesState::entered);

    std::string enter = sequences_.enter;
    if (mouseReports_) enter += sequences_.enterMouse;
    if (!title_.empty()) enter += sequences_.titleStart + title_ + sequences_.titleEnd;
    writeAll(outputFd_, enter.data(), enter.size());
    return true;
}

void TerminalModes::leave() {
    int was = ModesState::entered;
    if (!restore.state.compare_exchange_strong(was, ModesState::leaving)) return;
    putBack(Waiting::yes, true);
    was = ModesState::leaving;
    restore.state.compare_exchange_strong(was, ModesState::notEntered);
}

void leaveTerminalModesFromSignal() noexcept {
    const int was = restore.state.exchange(ModesState::notEntered);
    // Held in its own putting back, the host has standard error in hand.
    if (was != ModesState::notEntered) putBack(Waiting::no, was == ModesState::entered);
}

}  // namespace pc
