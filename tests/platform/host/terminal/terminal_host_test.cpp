// The terminal host on a real pseudo-terminal: what it writes, what it reads, how it ends.
#include "terminal/private/terminal_host.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/console.hpp"

namespace {

using namespace std::chrono_literals;
using pc::Console;
using pc::ProgramEnd;
using pc::TerminalHost;

// A pseudo-terminal of 80 x 25 or another size: the host gets the terminal side, the test
// plays the person at the other.
class Pty {
public:
    explicit Pty(int columns = 80, int rows = 25) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        if (openpty(&person_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        fcntl(person_, F_SETFL, fcntl(person_, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (person_ >= 0) close(person_);
        close(terminal_);
    }
    int terminal() const { return terminal_; }

    void type(const std::string& bytes) {
        ASSERT_EQ(write(person_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(person_, TIOCSWINSZ, &size);
    }
    void hangUp() {
        close(person_);
        person_ = -1;
    }
    // Everything the host wrote so far (and not read before).
    std::string shown() {
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(person_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        seen_ += out;
        return out;
    }
    // Waits until `text` has been written, keeping all that was written meanwhile.
    bool waitFor(const std::string& text, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (seen_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            pollfd fd{person_, POLLIN, 0};
            poll(&fd, 1, 20);
            shown();
        }
        return true;
    }
    const std::string& seen() const { return seen_; }

private:
    int person_ = -1, terminal_ = -1;
    std::string seen_;
};

termios settingsOf(int fd) {
    termios t{};
    tcgetattr(fd, &t);
    return t;
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// The same on every machine: no sound device, so the clock runs on the silent timer and the
// console bell is the terminal's.
const bool silent = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

struct HostRun {
    explicit HostRun(
        Pty& pty, const pc::HostOptions& options = {},
        const pc::TerminalCapabilities& terminal = pc::xtermCompatibleTerminal(pc::ColourDepth::trueColour))
        : host(options, pty.terminal(), pty.terminal(), terminal, {"tester", "Tester", "0", true}),
          console(host, settings(options)) {
        host.attach(console);
    }
    static pc::ConsoleSettings settings(const pc::HostOptions& options) {
        pc::ConsoleSettings s;
        s.driveC = std::filesystem::temp_directory_path();
        s.mouseInstalled = !options.noMouse;
        return s;
    }
    // Queries the mouse until `done` holds or a few seconds went by.
    template <class Done>
    bool queryUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            console.mouse.status();
        }
        return true;
    }
    TerminalHost host;
    Console console;
};

TEST(TerminalHost, EntersItsModesAndPutsTheTerminalBackAsFound) {
    Pty pty;
    const termios before = settingsOf(pty.terminal());
    {
        HostRun run(pty);
        EXPECT_FALSE(settingsOf(pty.terminal()).c_lflag & (ECHO | ICANON | ISIG));
        ASSERT_TRUE(pty.waitFor("\x1b[?1006h"));
        // The terminal's title is pushed onto its stack before the program's is set.
        ASSERT_TRUE(pty.waitFor("\x1b[22;0t\x1b]2;Tester\x07"));
        for (const char* mode : {"\x1b[?1049h", "\x1b[?25l", "\x1b[?1003h", "\x1b[?7l"})
            EXPECT_NE(pty.seen().find(mode), std::string::npos) << mode;
        run.host.finish(run.console, {});
        EXPECT_TRUE(sameSettings(settingsOf(pty.terminal()), before));
        ASSERT_TRUE(pty.waitFor("\x1b[?1049l"));
        ASSERT_TRUE(pty.waitFor("\x1b[23;0t"));
        for (const char* mode : {"\x1b[?1006l", "\x1b[?1003l", "\x1b[?25h", "\x1b[0m", "\x1b[?7h"})
            EXPECT_NE(pty.seen().find(mode), std::string::npos) << mode;
        const std::size_t after = pty.seen().size();
        run.host.finish(run.console, {});  // a second end changes nothing
        pty.shown();
        EXPECT_EQ(pty.seen().size(), after);
    }
    EXPECT_TRUE(sameSettings(settingsOf(pty.terminal()), before));
}

TEST(TerminalHost, WithoutAMouseDriverAsksForNoMouseReports) {
    Pty pty;
    pc::HostOptions options;
    options.noMouse = true;
    HostRun run(pty, options);
    run.console.keyboard.takeKey();
    run.host.finish(run.console, {});
    pty.shown();
    EXPECT_NE(pty.seen().find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(pty.seen().find("\x1b[?1003h"), std::string::npos);
}

TEST(TerminalHost, PaintsTheScreenAndThenOnlyWhatChanged) {
    Pty pty;
    HostRun run(pty);
    run.console.text.locate(3, 5);
    run.console.text.write("Hello");
    run.console.keyboard.takeKey();
    ASSERT_TRUE(pty.waitFor("Hello"));
    pty.shown();
    run.console.text.locate(3, 5);
    run.console.text.write("J");
    run.console.keyboard.takeKey();
    ASSERT_TRUE(pty.waitFor("\x1b[3;5H"));
    EXPECT_EQ(pty.shown().find("ello"), std::string::npos);
}

TEST(TerminalHost, ALargerTerminalShowsTheScreenCentredAndClicksInTheMarginKeepToIt) {
    Pty pty(100, 31);  // 10 columns and 3 rows of margin before the screen
    HostRun run(pty);
    run.console.mouse.reset();
    run.console.text.locate(1, 1);
    run.console.text.write("Hello");
    run.console.keyboard.takeKey();
    ASSERT_TRUE(pty.waitFor("\x1b[4;11H"));
    EXPECT_NE(pty.seen().find("\x1b[2J"), std::string::npos) << "the margin is cleared";
    // A click in the margin to the right of row 12 counts at column 80 of that row.
    pty.type("\x1b[<0;97;15M\x1b[<0;97;15m");
    pc::MouseCounts presses;
    ASSERT_TRUE(run.queryUntil([&] {
        presses = run.console.mouse.pressInfo(pc::MouseButton::left);
        return presses.count > 0;
    }));
    EXPECT_EQ(presses.x, 632);
    EXPECT_EQ(presses.y, 88);
}

TEST(TerminalHost, MouseReportsMoveThePointerAndCountPresses) {
    Pty pty;
    HostRun run(pty);
    run.console.mouse.reset();
    const auto typed = std::chrono::steady_clock::now();
    pty.type("\x1b[<35;4;22M\x1b[<0;5;22M\x1b[<0;5;22m");
    pc::MouseCounts presses, releases;
    ASSERT_TRUE(run.queryUntil([&] {
        presses = run.console.mouse.pressInfo(pc::MouseButton::left);
        return presses.count > 0;
    }));
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(presses.x, 32);
    EXPECT_EQ(presses.y, 168);
    // The press and its release came in one read: the button stays down for a polling
    // program to see, and comes up at the first query 50 ms or more later.
    EXPECT_EQ(presses.buttons, 1);
    ASSERT_TRUE(run.queryUntil([&] {
        releases = run.console.mouse.releaseInfo(pc::MouseButton::left);
        return releases.count > 0;
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - typed, std::chrono::milliseconds(50));
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(run.console.mouse.status().buttons, 0);
}

TEST(TerminalHost, KeysReachTheKeyboardAndALoneEscWaitsItsTurn) {
    Pty pty;
    HostRun run(pty);
    pty.type("a\r\x7f\x1b");
    std::vector<pc::Key> keys;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (keys.size() < 4 && std::chrono::steady_clock::now() < end)
        if (auto key = run.console.keyboard.takeKey()) keys.push_back(*key);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], pc::keyForCharacter('a'));
    EXPECT_EQ(keys[1], (pc::Key{13, 28, 0}));
    EXPECT_EQ(keys[2], (pc::Key{8, 14, 0}));
    EXPECT_EQ(keys[3], (pc::Key{27, 1, 0}));
}

TEST(TerminalHost, AChordOrAKeysSequenceCutBetweenReadsArrivesWhole) {
    // The Linux console's F1 and an Alt chord, each cut after its ESC as a slow line may cut
    // them: the rest comes within the wait, so neither is an Esc and letters.
    Pty pty;
    HostRun run(pty, {}, pc::readTerminalCapabilities("linux", nullptr, "Tester"));
    std::thread person([&] {
        for (const char* rest : {"[[A", "x"}) {
            pty.type("\x1b");
            std::this_thread::sleep_for(std::chrono::milliseconds(TerminalHost::escapeWait_ms / 25));
            pty.type(rest);
            std::this_thread::sleep_for(std::chrono::milliseconds(TerminalHost::escapeWait_ms * 2));
        }
    });
    std::vector<pc::Key> keys;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (keys.size() < 2 && std::chrono::steady_clock::now() < end)
        if (auto key = run.console.keyboard.takeKey()) keys.push_back(*key);
    person.join();
    for (int i = 0; i < 20; ++i)
        if (auto key = run.console.keyboard.takeKey()) keys.push_back(*key);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (pc::Key{0, 59, 0}));  // F1
    EXPECT_EQ(keys[1], (pc::Key{0, 45, 0}));  // Alt+X
}

TEST(TerminalHost, CtrlCIsTheProgramsBreakUnlessTrapped) {
    {
        Pty pty;
        HostRun run(pty);
        pty.type("\x03");
        try {
            for (int i = 0; i < 1000; ++i) run.console.keyboard.takeKey();
            FAIL() << "Ctrl+C did not end the run";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, ProgramEnd::Reason::breakKey);
        }
    }
    {
        Pty pty;
        HostRun run(pty);
        bool trapped = false;
        run.console.keyboard.defineTrap(1, pc::keyflag::ctrl, pc::scancode::c, [&] { trapped = true; });
        run.console.keyboard.enableTrap(1);
        pty.type("\x03");
        EXPECT_NO_THROW(for (int i = 0; i < 1000 && !trapped; ++i) run.console.keyboard.takeKey());
        EXPECT_TRUE(trapped);
    }
}

TEST(TerminalHost, EndSignalsEndTheRunAtTheNextQuery) {
    for (int signal : {SIGTERM, SIGHUP}) {
        Pty pty;
        const termios before = settingsOf(pty.terminal());
        HostRun run(pty);
        ::raise(signal);
        try {
            run.console.keyboard.takeKey();
            FAIL() << "signal " << signal << " did not end the run";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, ProgramEnd::Reason::hostClosed);
            EXPECT_EQ(end.status, 0);
            EXPECT_EQ(end.signal, signal) << "the run dies by the signal once the terminal is back";
        }
        run.host.finish(run.console, {});
        EXPECT_TRUE(sameSettings(settingsOf(pty.terminal()), before)) << signal;
    }
}

TEST(TerminalHost, AHungUpTerminalEndsTheRun) {
    Pty pty;
    HostRun run(pty);
    pty.hangUp();
    try {
        for (int i = 0; i < 100; ++i) run.console.keyboard.takeKey();
        FAIL() << "the run went on without its terminal";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, ProgramEnd::Reason::hostClosed);
    }
}

TEST(TerminalHost, ASmallTerminalAsksForRoomAndWaitsThenRedraws) {
    Pty pty(60, 20);
    HostRun run(pty);
    run.console.text.locate(1, 1);
    run.console.text.write("Plum");
    std::thread person([&] {
        if (!pty.waitFor("at least 80 x 25")) return;
        pty.resize(100, 30);
        ::raise(SIGWINCH);
    });
    run.console.keyboard.takeKey();  // returns only once there is room
    person.join();
    ASSERT_NE(pty.seen().find("(it is 60 x 20)"), std::string::npos);
    ASSERT_TRUE(pty.waitFor("Plum"));
    EXPECT_LT(pty.seen().find("at least 80 x 25"), pty.seen().find("Plum"));
}

TEST(TerminalHost, ABreakWhileWaitingForRoomStillEnds) {
    Pty pty(40, 10);
    HostRun run(pty);
    pty.type("\x03");
    EXPECT_THROW(run.console.keyboard.takeKey(), ProgramEnd);
}

TEST(TerminalHost, SpeakerWaitLetsTheStepClockRun) {
    Pty pty;
    HostRun run(pty);
    std::atomic<int> steps = 0;  // counted on the clock's thread
    const std::uint64_t before = run.console.speaker.stepCount();
    run.console.speaker.startClock([&] {
        if (++steps == 3) run.console.speaker.stopClock();
    });
    for (int i = 0; i < 10000 && run.console.speaker.clockRunning(); ++i) run.console.speakerWait();
    EXPECT_FALSE(run.console.speaker.clockRunning());
    EXPECT_EQ(steps, 3);
    EXPECT_GE(run.console.speaker.stepCount(), before + 3);
}

// The program ends with notes still queued: the host's finish lets the clock run on until
// the step handler stops it, as the window and the headless host do, unless the terminal
// itself went away.
TEST(TerminalHost, FinishPlaysOutWhatIsQueuedUnlessTheTerminalWentAway) {
    constexpr int queued_steps = 300;  // about half a second
    const std::pair<ProgramEnd::Reason, bool> cases[] = {
        {ProgramEnd::Reason::program, true},
        {ProgramEnd::Reason::breakKey, true},
        {ProgramEnd::Reason::hostClosed, false},
    };
    for (const auto& [reason, playedOut] : cases) {
        Pty pty;
        HostRun run(pty);
        pc::Speaker& speaker = run.console.speaker;
        // Owned by the handler, as a program's queue is: the program has gone by the end.
        auto steps = std::make_shared<std::atomic<int>>(0);
        speaker.startClock([&speaker, steps] {
            if (++*steps == queued_steps) speaker.stopClock();
        });
        run.host.finish(run.console, {reason, 0});
        EXPECT_FALSE(speaker.clockRunning());
        if (playedOut) {
            EXPECT_EQ(*steps, queued_steps) << static_cast<int>(reason);
        } else {
            EXPECT_LT(*steps, queued_steps) << "cut when the terminal went away";
        }
    }
}

TEST(TerminalHost, TheBellRingsInTheTerminal) {
    Pty pty;
    HostRun run(pty);
    ASSERT_TRUE(silent);
    run.console.speaker.bell();
    run.console.keyboard.takeKey();
    EXPECT_TRUE(pty.waitFor("\a"));
}

}  // namespace
