#pragma once
// A real scheduler too busy to take a job's document: a socket between the client and a
// private scheduler that passes every request and answer through, except that on a
// connection that creates a job, whatever the client sends after that request is held back
// (read and dropped). The job is made and its number comes back; the document never arrives.
// Or, asked to, a scheduler that goes away in the middle of a job: at the request that
// creates it, its socket is gone and the connection is cut, before any answer.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace faults {

class HeldDocumentSpool {
public:
    enum class AtJob { holdDocument, goAway };

    explicit HeldDocumentSpool(std::string schedulerSocket, AtJob atJob = AtJob::holdDocument)
        : scheduler_(std::move(schedulerSocket)), atJob_(atJob) {
        std::random_device seed;
        path_ = (std::filesystem::temp_directory_path() / ("pcquiz-held-" + std::to_string(seed()) + ".sock")).string();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path_);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 64) != 0)
            throw std::runtime_error("cannot listen on " + path_);
        acceptor_ = std::thread([this] { acceptAll(); });
    }
    ~HeldDocumentSpool() {
        stopping_ = true;
        acceptor_.join();
        for (auto& connection : connections_) connection.join();
        ::close(listener_);
        ::unlink(path_.c_str());
    }
    HeldDocumentSpool(const HeldDocumentSpool&) = delete;
    HeldDocumentSpool& operator=(const HeldDocumentSpool&) = delete;

    const std::string& socketPath() const { return path_; }
    // How many connections held a job's document back (or went away at a job) so far.
    int held() const { return held_; }

private:
    static constexpr std::uint16_t createJob = 0x0005;  // the print protocol's operation number
    static constexpr int pollEvery_ms = 20;

    static sockaddr_un addressOf(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
        std::copy(path.begin(), path.end(), address.sun_path);
        return address;
    }

    void acceptAll() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, pollEvery_ms) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) connections_.emplace_back([this, client] { carry(client); });
        }
    }

    // The client's requests, read as they pass: the headers up to the empty line, then a body
    // of Content-Length bytes whose third and fourth bytes are the operation.
    struct RequestReader {
        enum class State { headers, body, passThrough, holding } state = State::headers;
        std::string headers;
        long bodyLeft = 0;
        long bodySeen = 0;
        std::uint16_t operation = 0;

        // How many of `bytes` go on to the scheduler.
        std::size_t passed(std::string_view bytes) {
            std::size_t i = 0;
            for (; i < bytes.size(); ++i) {
                if (state == State::holding) return i;
                if (state == State::passThrough) return bytes.size();
                const char c = bytes[i];
                if (state == State::headers) {
                    headers += c;
                    if (headers.size() >= 4 && headers.compare(headers.size() - 4, 4, "\r\n\r\n") == 0) startBody();
                } else {
                    if (bodySeen == 2) operation = static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
                    if (bodySeen == 3)
                        operation = static_cast<std::uint16_t>(operation | static_cast<unsigned char>(c));
                    ++bodySeen;
                    if (--bodyLeft == 0) endBody();
                }
            }
            return i;
        }
        void startBody() {
            std::string lower(headers);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const auto at = lower.find("\r\ncontent-length:");
            headers.clear();
            if (at == std::string::npos) {
                state = State::passThrough;  // a document sent in chunks: not a request this spool watches
                return;
            }
            bodyLeft = std::stol(lower.substr(at + 17));
            bodySeen = 0;
            operation = 0;
            state = State::body;
            if (bodyLeft == 0) endBody();
        }
        void endBody() { state = operation == createJob ? State::holding : State::headers; }
    };

    void carry(int client) {
        const int scheduler = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(scheduler_);
        if (scheduler < 0 || ::connect(scheduler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            if (scheduler >= 0) ::close(scheduler);
            return;
        }
        RequestReader reader;
        bool counted = false;
        std::vector<char> buffer(64 * 1024);
        while (!stopping_) {
            pollfd ends[2] = {{client, POLLIN, 0}, {scheduler, POLLIN, 0}};
            if (::poll(ends, 2, pollEvery_ms) <= 0) continue;
            if (ends[0].revents) {
                const ssize_t got = ::read(client, buffer.data(), buffer.size());
                if (got <= 0) break;
                const std::size_t pass = reader.passed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
                if (pass > 0 && !sendAll(scheduler, buffer.data(), pass)) break;
                if (reader.state == RequestReader::State::holding && !counted) {
                    counted = true;
                    ++held_;
                    if (atJob_ == AtJob::goAway) {
                        // No new connection finds it, and this one ends unanswered.
                        ::unlink(path_.c_str());
                        break;
                    }
                }
            }
            if (ends[1].revents) {
                const ssize_t got = ::read(scheduler, buffer.data(), buffer.size());
                if (got <= 0 || !sendAll(client, buffer.data(), static_cast<std::size_t>(got))) break;
            }
        }
        ::close(client);
        ::close(scheduler);
    }

    static bool sendAll(int fd, const char* bytes, std::size_t size) {
        while (size > 0) {
            const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    std::string scheduler_;
    AtJob atJob_;
    std::string path_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> held_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, until it is joined
};

}  // namespace faults
