#pragma once
// A private print spool for tests: a scheduler of its own (cupsd) on a socket in a fresh
// temporary folder, with queues whose every job is saved to a file of its own, and the
// fixture of a test that prints to it. Everything
// it reads and writes is in that folder; the machine's spool and its settings are never
// touched. While it lives, this thread's libcups default server is the private one, and so
// is that of every program the test starts (CUPS_SERVER).
#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace support {

// One job as the spool's device received it.
struct PrintedJob {
    int id = 0;
    std::string bytes;
};

// One job the spool knows, whatever became of it.
struct SpoolJob {
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

class CupsServer {
public:
    // Why no private scheduler can be run here, or "" when one can: the scheduler runs its
    // device programs as root only when it is started by root.
    static std::string whyNotHere() {
        if (geteuid() != 0) return "a private print spool needs root to start its scheduler";
        return "";
    }

    // Starts the scheduler with no queues. `requestLimit_bytes` bounds the size of one
    // document the scheduler takes (0: no bound). Throws std::runtime_error on failure.
    explicit CupsServer(long requestLimit_bytes = 0) {
        char folder[] = "/tmp/pcquiz-cups.XXXXXX";
        if (!mkdtemp(folder)) throw std::runtime_error("cannot make a folder for the print spool");
        root_ = folder;
        try {
            setUp(requestLimit_bytes);
        } catch (...) {
            stop();
            std::error_code ec;
            std::filesystem::remove_all(root_, ec);
            throw;
        }
        pointClientHere();
    }

    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    ~CupsServer() {
        stop();
        cupsSetServer(nullptr);
        for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
            const auto& [name, value] = *it;
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::string& socketPath() const { return socket_; }

    // A queue that passes each job's bytes unchanged to the capture device.
    void addQueue(const std::string& name) { admin({"-p", name, "-E", "-v", deviceUri(), "-m", "raw"}); }

    // A queue for a plain text printer: the spool's text filter reads the job as UTF-8 and
    // sends it on in code page 437, the way a PC line printer takes it.
    void addCodePage437TextQueue(const std::string& name) {
        admin({"-p", name, "-E", "-v", deviceUri(), "-m", "drv:///cupsfilters.drv/textonly.ppd", "-o",
               "PrinterEncoding=CP437"});
    }

    void removeQueue(const std::string& name) { admin({"-x", name}); }
    void setDefault(const std::string& name) { admin({"-d", name}); }

    // Ends the scheduler; the client stays pointed at its socket, where nothing answers now.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (!reaped(std::chrono::seconds(20))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        kill(-pid_, SIGKILL);  // anything of its process group that outlived it
        pid_ = 0;
    }

    // Waits until the spool has finished with every job it was given.
    void waitUntilIdle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!jobsOf(nullptr, CUPS_WHICHJOBS_ACTIVE).empty()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the print spool still has unfinished jobs; its log: " + logText());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Every job the queue has known, in the order they were made.
    std::vector<SpoolJob> jobs(const std::string& queue) { return jobsOf(queue.c_str(), CUPS_WHICHJOBS_ALL); }

    // What the queue's device received, one entry per job, in job order. Call it after
    // waitUntilIdle.
    std::vector<PrintedJob> printed(const std::string& queue) const {
        std::vector<PrintedJob> out;
        const auto folder = root_ / "out" / queue;
        if (!std::filesystem::is_directory(folder)) return out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".prn") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            out.push_back({std::stoi(entry.path().stem().string()), {std::istreambuf_iterator<char>(in), {}}});
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return out;
    }

    // The scheduler's error log, for failure messages.
    std::string logText() const {
        std::ifstream in(root_ / "log" / "error_log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void setUp(long requestLimit_bytes) {
        namespace fs = std::filesystem;
        // The device programs run as another user and must reach the spool files.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "ssl", "out", "client", "bin/backend"})
            fs::create_directories(root_ / sub);
        // Filters and helpers are the installed ones; only the device program is ours.
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
            if (fs::exists(fs::path("/usr/lib/cups") / sub))
                fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, root_ / "bin" / sub);
        writeCaptureBackend();
        writeConfiguration(requestLimit_bytes);
        startScheduler();
    }

    std::string deviceUri() const { return "pcquiz-capture:" + (root_ / "out").string(); }

    void writeCaptureBackend() const {
        const auto path = root_ / "bin" / "backend" / "pcquiz-capture";
        std::ofstream(path) << R"(#!/bin/sh
# Saves each job to OUT/QUEUE/JOB.prn, whole or not at all.
if [ $# -eq 0 ]; then echo 'direct pcquiz-capture "Unknown" "Job capture"'; exit 0; fi
dir="${DEVICE_URI#pcquiz-capture:}/$PRINTER"
mkdir -p "$dir" && cat ${6:+"$6"} > "$dir/.$1" && mv "$dir/.$1" "$dir/$1.prn"
)";
        // Owner-only, so the scheduler runs it as root and it may write the out folder.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    void writeConfiguration(long requestLimit_bytes) {
        socket_ = (root_ / "cups.sock").string();
        const std::string r = root_.string();
        std::ofstream(root_ / "etc" / "cupsd.conf")
            << "Listen " << socket_ << "\n"
            << "Browsing No\nWebInterface No\nLogLevel warn\nMaxJobs 0\n"
            << "LimitRequestBody " << requestLimit_bytes << "\n"
            << "DefaultPolicy open\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy open>\n"
            << "  JobPrivateAccess all\n  JobPrivateValues none\n"
            << "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
            << "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
            << "</Policy>\n";
        std::ofstream(root_ / "etc" / "cups-files.conf") << "ServerRoot " << r << "/etc\n"
                                                         << "RequestRoot " << r << "/spool\n"
                                                         << "TempDir " << r << "/spool/tmp\n"
                                                         << "CacheDir " << r << "/cache\n"
                                                         << "StateDir " << r << "/state\n"
                                                         << "ServerBin " << r << "/bin\n"
                                                         << "ServerKeychain " << r << "/ssl\n"
                                                         << "CreateSelfSignedCerts no\n"
                                                         << "AccessLog " << r << "/log/access_log\n"
                                                         << "ErrorLog " << r << "/log/error_log\n"
                                                         << "PageLog " << r << "/log/page_log\n"
                                                         << "Printcap " << r << "/printcap\n"
                                                         << "SystemGroup root\n";
    }

    void startScheduler() {
        const std::string cupsd = "/usr/sbin/cupsd";
        if (access(cupsd.c_str(), X_OK) != 0)
            throw std::runtime_error("no scheduler at " + cupsd + " (install the cups package)");
        const std::string conf = (root_ / "etc" / "cupsd.conf").string();
        const std::string files = (root_ / "etc" / "cups-files.conf").string();
        const std::string out = (root_ / "log" / "scheduler_output").string();
        std::vector<const char*> argv = {cupsd.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("cannot start the scheduler");
        if (pid_ == 0) {
            // Its own process group, so stop() reaches what it leaves behind; and it ends
            // with the test if the test dies first.
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            execv(argv[0], const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answers()) {
            if (reaped(std::chrono::milliseconds(0))) {
                pid_ = 0;
                throw std::runtime_error("the scheduler did not start: " + logText());
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the scheduler does not answer on " + socket_);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    bool answers() const {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket_.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    bool reaped(std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        do {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return true;
            if (patience.count() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // Sends libcups requests of this thread and of started programs to the private scheduler,
    // away from the user's own choices of printer (LPDEST, PRINTER, ~/.cups/lpoptions and the
    // system lpoptions).
    void pointClientHere() {
        changeEnv("CUPS_SERVER", socket_);
        changeEnv("HOME", (root_ / "client").string());
        changeEnv("LPDEST", std::nullopt);
        changeEnv("PRINTER", std::nullopt);
        // This thread's libcups reads the folder of the system lpoptions once, at its first
        // call; a later server's tests see the first one's folder gone, which reads as empty.
        changeEnv("CUPS_SERVERROOT", (root_ / "client").string());
        cupsSetServer(socket_.c_str());
    }

    // Sets or clears an environment variable until the server goes.
    void changeEnv(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    void admin(std::vector<std::string> args) const {
        args.insert(args.begin(), {"lpadmin", "-h", socket_});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (root_ / "log" / "lpadmin_output").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, "/usr/sbin/lpadmin", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) throw std::runtime_error("cannot run lpadmin (install the cups-client package)");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ifstream in(log);
            throw std::runtime_error("lpadmin " + args[3] + " " + args[4] +
                                     " failed: " + std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }

    std::vector<SpoolJob> jobsOf(const char* queue, int which) {
        http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        if (!http) throw std::runtime_error("the print spool does not answer");
        cups_job_t* list = nullptr;
        const int count = cupsGetJobs2(http, &list, queue, 0, which);
        std::vector<SpoolJob> out;
        for (int i = 0; i < count; ++i) out.push_back({list[i].id, list[i].state});
        cupsFreeJobs(count, list);
        httpClose(http);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return out;
    }

    std::filesystem::path root_;
    std::string socket_;
    pid_t pid_ = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// A test on a private spool: skipped where none can start; startSpool() starts it with a
// default queue and another.
class PrintSpoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = CupsServer::whyNotHere(); !why.empty()) GTEST_SKIP() << why;
    }

    // The scheduler with the queues `defaultQueue`, its default, and `otherQueue`;
    // `requestLimit_bytes` bounds the size of a job it takes (0: no bound).
    void startSpool(const std::string& defaultQueue, const std::string& otherQueue, long requestLimit_bytes = 0) {
        server = std::make_unique<CupsServer>(requestLimit_bytes);
        server->addQueue(defaultQueue);
        server->addQueue(otherQueue);
        server->setDefault(defaultQueue);
    }

    // The bytes of every job `queue` printed, once the spool has finished with all it was
    // given.
    std::vector<std::string> printed(const std::string& queue) {
        server->waitUntilIdle();
        std::vector<std::string> jobs;
        for (const auto& job : server->printed(queue)) jobs.push_back(job.bytes);
        return jobs;
    }

    std::unique_ptr<CupsServer> server;
};

}  // namespace support
