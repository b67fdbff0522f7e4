#include "speaker_output.hpp"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "common/quiet_standard_error.hpp"
#include "speaker_stream.hpp"
#include "step_clock_timer.hpp"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int wantedRate_hz = 48000;
// About 10 ms a callback at 48 kHz: short enough that a tune's notes meet their steps within
// a frame of sound, long enough not to wake the machine needlessly.
constexpr int wantedBuffer_samples = 512;
// Drivers that SDL may settle on that are not a sound device a player hears.
bool isRealDevice(const char* driver) {
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "dummy" && name != "disk";
}

}  // namespace

struct SpeakerOutput::SoundDevice final : SpeakerListener {
    SoundDevice(Speaker& owner, StepSignal& steps, const SoundDeviceSettings& chosen)
        : speaker(owner), signal(steps), settings(chosen) {}

    ~SoundDevice() {
        if (keeper.joinable()) {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            attention.notify_all();
            keeper.join();
        }
        standIn.reset();
        if (id != 0) close();
    }

    // Opens SDL's sound and a device on it, at `rate_hz` when given (a device opened again
    // plays on the stream it left, at the stream's rate), else at the rate it likes. The
    // device starts paused.
    bool open(int rate_hz) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (settings.standInDrivers || isRealDevice(SDL_GetCurrentAudioDriver())) {
            SDL_AudioSpec want{};
            want.freq = rate_hz != 0 ? rate_hz : wantedRate_hz;
            want.format = AUDIO_F32SYS;
            want.channels = 1;
            want.samples = wantedBuffer_samples;
            want.callback = [](void* self, Uint8* bytes, int length) {
                static_cast<SoundDevice*>(self)->fill(reinterpret_cast<float*>(bytes),
                                                      static_cast<std::size_t>(length) / sizeof(float));
            };
            want.userdata = this;
            SDL_AudioSpec have{};
            id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, rate_hz != 0 ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (id != 0) {
                rate_hz_ = have.freq;
                buffer_samples = have.samples;
                return true;
            }
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    // Closes the device and SDL's sound with it: an open sound subsystem keeps waking the
    // machine even without a device.
    void close() {
        SDL_CloseAudioDevice(id);
        id = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Plays the device opened at the start and takes over closing and opening it.
    void start() {
        stream = std::make_unique<SpeakerStream>(speaker, rate_hz_, signal);
        isOpen = true;
        SDL_PauseAudioDevice(id, 0);
        keeper = std::thread([this] {
            // Named for whoever counts the program's threads and their wakeups.
            pthread_setname_np(pthread_self(), "sound keeper");
            keep();
            // What SDL kept for this thread (its error text), which it frees only for its own.
            SDL_TLSCleanup();
        });
    }

    // The device's callback, on SDL's sound thread.
    void fill(float* out, std::size_t count) {
        if (retiring.load()) {
            // Being closed: nothing more of the speaker is played, nor waited for.
            std::memset(out, 0, count * sizeof(float));
            return;
        }
        stream->fill(out, count);
        const bool silent = std::all_of(out, out + count, [](float s) { return s == 0.0f; }) && !speaker.clockRunning();
        std::lock_guard lock(mutex);
        if (!silent || requests != quietRequests) {
            quietRequests = requests;
            quiet_samples = 0;
            return;
        }
        quiet_samples += count;
        if (!idle && quiet_samples * 1000 >= static_cast<std::uint64_t>(settings.closeAfterSilence.count()) *
                                                 static_cast<std::uint64_t>(rate_hz_)) {
            idle = true;
            idleRequests = requests;
            attention.notify_all();
        }
    }

    // The speaker's events go to the stream; one that sounds needs the device.
    void heard(const SpeakerEvent& event) override {
        stream->heard(event);
        if (event.kind == SpeakerEvent::Kind::bell || (event.kind == SpeakerEvent::Kind::tone && event.hz > 0)) ask();
    }

    // Something is to be heard, or the clock runs: the device is wanted. Never waits for
    // the device itself, as it may be called inside a step, with the clock held.
    void ask() {
        std::lock_guard lock(mutex);
        ++requests;
        if (!isOpen || closing) {
            wanted = true;
            attention.notify_all();
        }
    }

    void clockMayHaveStarted() {
        const bool running = speaker.clockRunning();
        if (running) ask();
        std::lock_guard lock(mutex);
        if (standIn) standIn->wake();
    }

    bool deviceOpen() const {
        std::lock_guard lock(mutex);
        return isOpen;  // until closed, SDL's sound included
    }

    // The keeper thread: closes the device after silence and opens it when wanted. It sleeps
    // with no timeout in between, so a closed device costs no wakeups at all.
    void keep() {
        std::unique_lock lock(mutex);
        for (;;) {
            attention.wait(lock, [this] { return stop || (isOpen && idle) || (!isOpen && wanted); });
            if (stop) return;
            if (isOpen) {
                idle = false;
                if (requests != idleRequests) continue;  // asked for since the silence began
                closing = true;
                retiring = true;
                lock.unlock();
                close();
                lock.lock();
                isOpen = false;
                closing = false;
                retiring = false;
                continue;  // asked for while closing: opened again at once
            }
            wanted = false;
            if (Clock::now() < retryAt) continue;
            // The stand-in clock stops before the device takes the steps over, outside the
            // lock: its steps may be asking for the device.
            std::unique_ptr<TimerStepClock> oldStandIn = std::move(standIn);
            lock.unlock();
            oldStandIn.reset();
            const bool opened = open(stream->sampleRate_hz());
            if (opened) SDL_PauseAudioDevice(id, 0);
            lock.lock();
            if (opened) {
                isOpen = true;
                quietRequests = requests;
                quiet_samples = 0;
            } else {
                retryAt = Clock::now() + settings.retryAfterFailure;
                standIn = std::make_unique<TimerStepClock>(speaker, signal);
                standIn->wake();
            }
        }
    }

    Speaker& speaker;
    StepSignal& signal;
    const SoundDeviceSettings settings;
    std::unique_ptr<SpeakerStream> stream;  // made once, kept across closing and opening
    SDL_AudioDeviceID id = 0;               // the keeper's while it runs
    int rate_hz_ = 0;
    int buffer_samples = 0;
    std::atomic<bool> retiring{false};  // the callback plays silence and touches nothing

    mutable std::mutex mutex;  // taken after the speaker's lock, never before it
    std::condition_variable attention;
    bool isOpen = false;
    bool closing = false;
    bool wanted = false;
    bool idle = false;
    bool stop = false;
    std::uint64_t requests = 0;       // times the device was asked for
    std::uint64_t quietRequests = 0;  // requests when the present silence began
    std::uint64_t idleRequests = 0;   // requests when it was long enough
    std::uint64_t quiet_samples = 0;
    Clock::time_point retryAt{};
    // The clock while a device that would not open waits for its next try.
    std::unique_ptr<TimerStepClock> standIn;
    std::thread keeper;
};

void nameSpeakerSound(const std::string& name) {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, name.c_str());
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, name.c_str());
}

SpeakerOutput::SpeakerOutput(Speaker& speaker, bool mute, const SoundDeviceSettings& settings) : speaker_(speaker) {
    speaker_.setListener(nullptr);
    if (!mute) {
        QuietStandardError quiet;
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
        // The hosts catch the end signals themselves, to put back what they changed first.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        auto device = std::make_unique<SoundDevice>(speaker_, signal_, settings);
        if (device->open(0)) device_ = std::move(device);
    }
    if (device_) {
        device_->start();
        speaker_.setListener(device_.get());
    } else {
        timer_ = std::make_unique<TimerStepClock>(speaker_, signal_);
    }
}

SpeakerOutput::~SpeakerOutput() {
    timer_.reset();
    // The device's steps may go on until it is closed; they are heard by nobody.
    speaker_.setListener(nullptr);
    device_.reset();
}

bool SpeakerOutput::deviceOpen() const { return device_ && device_->deviceOpen(); }

int SpeakerOutput::sampleRate_hz() const { return device_ ? device_->stream->sampleRate_hz() : 0; }

void SpeakerOutput::clockMayHaveStarted() {
    if (timer_) timer_->wake();
    if (device_) device_->clockMayHaveStarted();
}

void SpeakerOutput::drain() {
    if (!deviceOpen()) return;
    // Two device buffers: the one being played and the one queued behind it.
    const double seconds = 2.0 * device_->buffer_samples / device_->stream->sampleRate_hz();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace pc
