#include "private/terminal_modes.hpp"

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

// Alternate screen, no automatic wrapping (a cell in the last column must not scroll the
// picture), hidden cursor.
constexpr char enterScreen[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
// Button presses, drags and all motion, reported in the SGR form (any size of terminal).
constexpr char enterMouse[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char leaveMouse[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr char leaveScreen[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The terminal's own title onto its title stack, and back (terminals without one keep the
// program's title).
constexpr char pushTitle[] = "\x1b[22;0t";
constexpr char popTitle[] = "\x1b[23;0t";
constexpr std::size_t titleRoom = 128;

// The one copy of what to put back, where a signal handler can reach it. Written before
// `active` is set and only read after it is taken back.
struct Restore {
    int inputFd = -1;
    int outputFd = -1;
    bool mouseReports = false;
    bool title = false;
    termios original{};
    // Standard error while held: the terminal it was, and the file that holds its lines.
    int savedError = -1;
    int heldError = -1;
    std::atomic<bool> active{false};
};
Restore restore;

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler must be able to take the flag");

void writeAll(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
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
void releaseStandardError() noexcept {
    if (restore.savedError < 0) return;
    dup2(restore.savedError, STDERR_FILENO);
    close(restore.savedError);
    restore.savedError = -1;
    char buffer[512];
    if (lseek(restore.heldError, 0, SEEK_SET) == 0) {
        ssize_t n;
        while ((n = ::read(restore.heldError, buffer, sizeof buffer)) > 0)
            writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    }
    close(restore.heldError);
    restore.heldError = -1;
}

void putBack() noexcept {
    const int savedErrno = errno;
    if (restore.mouseReports) writeAll(restore.outputFd, leaveMouse, sizeof leaveMouse - 1);
    writeAll(restore.outputFd, leaveScreen, sizeof leaveScreen - 1);
    if (restore.title) writeAll(restore.outputFd, popTitle, sizeof popTitle - 1);
    // Let the terminal finish what it shows before the settings change under it, and drop
    // reports and keys not read yet: they were meant for the program, not for the shell.
    tcsetattr(restore.inputFd, TCSAFLUSH, &restore.original);
    releaseStandardError();
    errno = savedErrno;
}

}  // namespace

TerminalModes::TerminalModes(int inputFd, int outputFd, bool mouseReports, const std::string& title)
    : inputFd_(inputFd), outputFd_(outputFd), mouseReports_(mouseReports), title_(title.substr(0, titleRoom)) {}

TerminalModes::~TerminalModes() { leave(); }

bool TerminalModes::entered() const { return restore.active.load(); }

bool TerminalModes::enter() {
    if (restore.active.load()) return true;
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

    restore.inputFd = inputFd_;
    restore.outputFd = outputFd_;
    restore.mouseReports = mouseReports_;
    restore.title = !title_.empty();
    restore.original = original;
    holdStandardError();
    restore.active.store(true);

    writeAll(outputFd_, enterScreen, sizeof enterScreen - 1);
    if (mouseReports_) writeAll(outputFd_, enterMouse, sizeof enterMouse - 1);
    if (!title_.empty()) {
        const std::string setTitle = std::string(pushTitle) + "\x1b]2;" + title_ + "\x07";
        writeAll(outputFd_, setTitle.data(), setTitle.size());
    }
    return true;
}

void TerminalModes::leave() {
    if (restore.active.exchange(false)) putBack();
}

void leaveTerminalModesFromSignal() noexcept {
    if (restore.active.exchange(false)) putBack();
}

}  // namespace pc
