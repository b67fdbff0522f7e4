// The speech output through speech-dispatcher's client library. Every call to the service is
// made on a thread of its own, so that a service slow to answer never holds up the window or
// the terminal: the host leaves the latest text there and goes on, and a text left before the
// thread took the one ahead of it replaces that one unsaid. Each text cancels what this
// program was still saying (spd_cancel) before it is said.
#include <libspeechd.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "common/shown_argument.hpp"
#include "speech_output.hpp"

namespace pc {

namespace {

// The words are the quizzes' own: English.
constexpr const char* spokenLanguage = "en";
// How long the end of a run waits for the text being handed over before cutting the line.
constexpr auto handOverAtEnd = std::chrono::milliseconds(500);

// The library's reason without its "Error: " and its word on starting a service, which this
// program never asks for.
std::string reasonOf(const char* error) {
    std::string why = error && *error ? error : "the speech service did not answer";
    if (why.rfind("Error: ", 0) == 0) why.erase(0, 7);
    if (const std::size_t autospawn = why.find(". Autospawn"); autospawn != std::string::npos) why.erase(autospawn);
    return shownArgument(why);
}

// Whether `text` is one UTF-8 character, which the service says as a letter ("a" as the
// letter, not the word).
bool oneCharacter(const std::string& text) {
    if (text.empty()) return false;
    std::size_t i = 1;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i == text.size();
}

class SpeechdOutput final : public SpeechOutput {
public:
    // Starts the thread and waits for its connection: `why` empty when it connected.
    SpeechdOutput(const std::string& clientName, std::string& why) {
        std::promise<std::string> opened;
        std::future<std::string> result = opened.get_future();
        worker_ = std::thread(
            [this, clientName, opened = std::move(opened)]() mutable { run(clientName, std::move(opened)); });
        why = result.get();
    }

    ~SpeechdOutput() override {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        // A service that stopped answering holds the thread in a call: the line is cut under it.
        if (!wake_.wait_for(lock, handOverAtEnd, [this] { return done_; }) && socket_ >= 0)
            ::shutdown(socket_, SHUT_RDWR);
        lock.unlock();
        worker_.join();
    }

    void say(const std::string& text) override {
        std::lock_guard lock(mutex_);
        pending_ = text;
        wake_.notify_all();
    }

    void silence() override {
        std::lock_guard lock(mutex_);
        pending_.reset();
        cancel_ = true;
        wake_.notify_all();
    }

private:
    void run(const std::string& clientName, std::promise<std::string> opened) {
        // A service gone away makes a write raise SIGPIPE, in the thread that wrote: here it
        // is held, and the call fails instead of ending the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        char* error = nullptr;
        SPDConnection* connection =
            spd_open2(clientName.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, /*autospawn=*/0, &error);
        if (!connection) {
            opened.set_value(reasonOf(error));
            std::free(error);
            finished();
            return;
        }
        std::free(error);
        spd_set_language(connection, spokenLanguage);
        {
            std::lock_guard lock(mutex_);
            socket_ = connection->socket;
        }
        opened.set_value({});
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || cancel_ || pending_; });
            if (stopping_) break;
            const std::optional<std::string> text = std::move(pending_);
            pending_.reset();
            cancel_ = false;
            lock.unlock();
            spd_cancel(connection);
            if (!text || text->empty()) continue;
            if (oneCharacter(*text))
                spd_char(connection, SPD_TEXT, text->c_str());
            else
                spd_say(connection, SPD_TEXT, text->c_str());
        }
        spd_close(connection);
        finished();
    }

    void finished() {
        std::lock_guard lock(mutex_);
        done_ = true;
        wake_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> pending_;  // the latest text, not yet handed to the service
    bool cancel_ = false;                 // silence asked for
    bool stopping_ = false;
    bool done_ = false;  // the thread has made its last call
    int socket_ = -1;    // the connection's, to cut it under a call that hangs
    std::thread worker_;
};

}  // namespace

std::unique_ptr<SpeechOutput> connectSpeech(const std::string& clientName, std::string& why) {
    auto output = std::make_unique<SpeechdOutput>(clientName, why);
    if (!why.empty()) return nullptr;
    return output;
}

}  // namespace pc
