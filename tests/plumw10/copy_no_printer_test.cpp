// "copy" where there is no printer to print on (most laptops): with LPT1 on the default print
// queue, as the launcher has it without --lpt1, a print service with no queue, or none at
// all, puts each job into the run's printout file in the documents folder, and the quiz goes
// on as after a printed copy. A default queue still takes the jobs, a queue that is there and
// fails still shows the printer notice, and "--lpt1 cups:" still asks for the queue alone.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "copy.hpp"
#include "copy_console.hpp"
#include "copy_printouts.hpp"
#include "play_run.hpp"
#include "print_spool.hpp"

namespace {

namespace fs = std::filesystem;
using namespace plumtest;
using namespace std::chrono_literals;

// The name a run gives its printout file, made at some second of some day.
const std::regex printoutName(R"(plumw10 printout \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.txt)");

// The files of `folder`, by name.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

// Sets an environment variable for as long as it lives.
class EnvSetting {
public:
    EnvSetting(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~EnvSetting() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

void printerListingFromFinalPage(plumwick::PlumwickState& s) {
    s.console.text.setColour(15);
    s.console.text.clear();
    plumwick::bankListing(s);
}

// On a private spool, whose fixture gives the run a home of its own: ~/Documents made, the
// desktop's settings in a folder of the test's, drive C's folder given as the last place.
class CopyWithoutAPrinter : public support::PrintSpoolTest {
protected:
    void SetUp() override {
        PrintSpoolTest::SetUp();
        if (IsSkipped()) return;
        server = std::make_unique<support::CupsServer>();  // no queues
        home = std::getenv("HOME");
        fs::create_directories(documents());
        fs::create_directories(lastFolder());
        config.emplace("XDG_CONFIG_HOME", (home / "config").string());
    }

    fs::path documents() const { return home / "Documents"; }
    fs::path lastFolder() const { return home / "drive_c"; }

    // LPT1 as the launcher has it without --lpt1 (or with `option`), each file written noted.
    Lpt1 asTheLauncher(std::optional<std::string> option = std::nullopt) {
        return printQueueOrFile({.lastFolder = lastFolder(),
                                 .written = [this](const fs::path& file) { written.push_back(file); },
                                 .ignored = {}},
                                std::move(option));
    }

    // The one printout file in `folder`, checked to be named as a run names it.
    std::string printoutIn(const fs::path& folder) {
        const std::vector<std::string> names = filesIn(folder);
        if (names.size() != 1) {
            ADD_FAILURE() << names.size() << " files in " << folder;
            return {};
        }
        EXPECT_TRUE(std::regex_match(names[0], printoutName)) << names[0];
        return support::readFile(folder / names[0]);
    }

    fs::path home;
    std::optional<EnvSetting> config;
    std::vector<fs::path> written;
};

TEST_F(CopyWithoutAPrinter, ASpoolWithNoQueueGetsNothingAndBothJobsGoWholeIntoOneFileInDocuments) {
    CopyConsole run("key p\nkey Enter\n", asTheLauncher());
    TextDump page;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        plumwick::pageCopy(s);
        printerListingFromFinalPage(s);
    }));
    EXPECT_EQ(run.screen().text(10, 1, 40), "Print job finished -  check the printer.");
    const std::string text = printoutIn(documents());
    EXPECT_EQ(text, asPrintoutText(pageCopyBytes(page)) + asPrintoutText(printerListingBytes()));
    EXPECT_NE(text.find("│  copy  ║"), std::string::npos) << "box drawing in UTF-8";
    ASSERT_EQ(written.size(), 2u) << "told after each job";
    EXPECT_EQ(written[0], written[1]);
    EXPECT_EQ(written[0].parent_path(), documents());
    EXPECT_TRUE(filesIn(lastFolder()).empty());
}

TEST_F(CopyWithoutAPrinter, WithNoPrintServiceThePageGoesToTheFolderTheDesktopNamesAndNoNoticeShows) {
    server->stop();  // the client still asks at its socket, where nobody listens now
    fs::create_directories(home / "config");
    fs::create_directories(home / "Papers");
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    CopyConsole run("", asTheLauncher());
    TextDump page;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        plumwick::pageCopy(s);
    }));
    EXPECT_EQ(printoutIn(home / "Papers"), asPrintoutText(pageCopyBytes(page)));
    EXPECT_TRUE(filesIn(documents()).empty());
    EXPECT_EQ(run.screen().text(22, 1, 80), page.text(22, 1, 80)) << "the page stays, with no printer notice";
}

TEST_F(CopyWithoutAPrinter, ADefaultQueueStillTakesTheJobAndNoFileIsMade) {
    server->addQueue("plumwick-default");
    server->setDefault("plumwick-default");
    CopyConsole run("", asTheLauncher());
    TextDump page;
    ASSERT_TRUE(run.run([&](plumwick::PlumwickState& s) {
        startQuiz(s);
        drawTestPage(s, page);
        plumwick::pageCopy(s);
    }));
    EXPECT_EQ(printed("plumwick-default"), std::vector<std::string>{asSpoolText(pageCopyBytes(page))});
    EXPECT_TRUE(filesIn(documents()).empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(CopyWithoutAPrinter, AQueueThatIsThereAndRefusesTheJobStillShowsTheNotice) {
    server.reset();
    server = std::make_unique<support::CupsServer>(16 * 1024);  // too small a job limit for the listing
    home = std::getenv("HOME");
    fs::create_directories(documents());
    server->addQueue("plumwick-default");
    server->setDefault("plumwick-default");
    CopyConsole run("key p\nkey Enter\nsnap listing_notice\nkey Enter\n", asTheLauncher());
    ASSERT_TRUE(run.run(printerListingFromFinalPage));
    EXPECT_EQ(run.snap("listing_notice").text(23, 1, 46), "PRINTER ERROR - LPT1, printer not functioning ");
    EXPECT_TRUE(filesIn(documents()).empty());
}

TEST_F(CopyWithoutAPrinter, LptOneCupsAloneAsksForTheDefaultQueueOnlyAndShowsTheNotice) {
    CopyConsole run("snap notice\nkey x\n", asTheLauncher("cups:"));
    ASSERT_TRUE(run.run([](plumwick::PlumwickState& s) {
        startQuiz(s);
        plumwick::pageCopy(s);
    }));
    EXPECT_EQ(run.snap("notice").text(22, 12, 35), "PRINTER ERROR - ONLY PRINTS ON LPT1");
    EXPECT_TRUE(filesIn(documents()).empty());
}

// --- the whole program in a terminal, with no print service ---

// The person at a pseudo-terminal of 80 x 25 that plumw10 --terminal plays in.
class TerminalRun {
public:
    TerminalRun(const fs::path& home, const fs::path& errors) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        if (::openpty(&person_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        child_ = fork();
        if (child_ == 0) {
            ::close(person_);
            ::setsid();
            ::ioctl(terminal_, TIOCSCTTY, 0);
            ::dup2(terminal_, 0);
            ::dup2(terminal_, 1);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 2);
            ::close(terminal_);
            ::clearenv();
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
            ::setenv("CUPS_SERVER", (home / "nobody-listens.sock").c_str(), 1);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(PLUMW10_BINARY, "plumw10", "--terminal", "--mute", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::fcntl(person_, F_SETFL, ::fcntl(person_, F_GETFL) | O_NONBLOCK);
    }
    ~TerminalRun() {
        if (child_ > 0 && !status_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(person_);
        ::close(terminal_);
    }

    // Reads what the program shows until it has shown nothing new for a moment; with `text`,
    // first until it has shown that. Whether it has.
    bool settle(const std::string& text = "") {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            pollfd fd{person_, POLLIN, 0};
            if (::poll(&fd, 1, 400) <= 0) {
                if (shown_.find(text) != std::string::npos) return true;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(person_, buffer, sizeof buffer);
            if (n <= 0) break;
            shown_.append(buffer, static_cast<std::size_t>(n));
        }
        return shown_.find(text) != std::string::npos;
    }
    // A quick click of the left button on a cell of the screen, as a terminal reports it.
    // Then what it shows is read until `text` has shown (anew) and the picture is still. With
    // `text`, the button is let go only then, as a player does who waits to see the press
    // taken.
    void click(int column, int row, const std::string& text) {
        const std::string at = std::to_string(column) + ";" + std::to_string(row);
        const std::string press = "\x1b[<35;" + at + "M\x1b[<0;" + at + "M", release = "\x1b[<0;" + at + "m";
        shown_.clear();
        send(text.empty() ? press + release : press);
        EXPECT_TRUE(settle(text)) << "no \"" << text << "\" after the click at " << at;
        if (text.empty()) return;
        send(release);
        settle();
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(person_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void click(const ButtonPlace& b, const std::string& text = "") {
        click(playtest::pointerColumn(b), playtest::pointerRow(b), text);
    }

    // Reads what the program shows until `done` holds; whether it came to hold in 20 s.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            pollfd fd{person_, POLLIN, 0};
            char buffer[4096];
            if (::poll(&fd, 1, 50) > 0 && ::read(person_, buffer, sizeof buffer) <= 0) return done();
        }
        return true;
    }

    // The exit status, once the program ended within a few seconds; none when it did not.
    std::optional<int> ended() {
        const auto end = std::chrono::steady_clock::now() + 10s;
        int status = 0;
        while (::waitpid(child_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            settle();
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    int person_ = -1, terminal_ = -1;
    pid_t child_ = -1;
    std::optional<int> status_;
    std::string shown_;
};

TEST(CopyWithoutAPrinterInATerminal, TwoCopiesGoToOneFileInDocumentsAndTheEndSaysWhere) {
    support::TempFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home / "Documents");
    const fs::path errors = folder.path() / "stderr.txt";
    std::optional<int> status;
    {
        TerminalRun run(home, errors);
        ASSERT_TRUE(run.settle("P l u m w i c k")) << "no opening page";
        run.click(plumtest::nextButton, "Click  a,b,c, or d");
        run.click(playtest::optionButton(rightLetter(1)), "C O R R E C T");
        // A click is acted on once the verdict's tune is over: each waits for the one before.
        auto printoutSize = [&] {
            const std::vector<std::string> names = filesIn(home / "Documents");
            return names.size() == 1 ? fs::file_size(home / "Documents" / names[0]) : 0;
        };
        run.click(playtest::copyButton());
        ASSERT_TRUE(run.until([&] { return printoutSize() > 0; })) << "no printout after the first copy";
        const auto firstJob = printoutSize();
        run.click(playtest::copyButton());
        ASSERT_TRUE(run.until([&] { return printoutSize() > firstJob; })) << "the second copy was not added";
        run.click(playtest::exitButton());
        status = run.ended();
    }
    ASSERT_EQ(status, std::optional<int>(0)) << support::readFile(errors);

    // The same clicks headless give the printer's bytes to compare with: two copies of the
    // answered page. The frame of the answered option (rows 6-8) is drawn raised again at the
    // release the quiz's wait sees, which a terminal's report may bring after the copy.
    const support::ProgramRun headless =
        playtest::play(playtest::intoQuiz() + playtest::answerWith(rightLetter(1)) +
                       playtest::clickOn(playtest::copyButton()) + playtest::clickOn(playtest::copyButton()));
    const std::string job = asPrintoutText(support::readFile(headless.out() / "lpt1.bin"));
    ASSERT_EQ(job.size() % 2, 0u);
    auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> expected = linesOf(job);

    const std::vector<std::string> names = filesIn(home / "Documents");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], printoutName)) << names[0];
    const std::vector<std::string> printed = linesOf(support::readFile(home / "Documents" / names[0]));
    ASSERT_EQ(printed.size(), 2u * 66) << "two whole jobs of 66 lines each";
    ASSERT_EQ(expected.size(), printed.size());
    for (std::size_t line = 0; line < printed.size(); ++line) {
        if (line % 66 >= 5 && line % 66 <= 7) continue;  // the answered option's frame
        EXPECT_EQ(printed[line], expected[line]) << "line " << line + 1;
    }
    for (std::size_t line = 0; line < 66; ++line)
        EXPECT_EQ(printed[line], printed[line + 66]) << "the second copy differs at its line " << line + 1;
    EXPECT_EQ(support::readFile(errors),
              "plumw10: no default printer, so LPT1 printed to " + (home / "Documents" / names[0]).string() + "\n");
}

}  // namespace
