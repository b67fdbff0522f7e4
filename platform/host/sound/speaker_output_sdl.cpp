#include "speaker_output.hpp"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "common/quiet_standard_error.hpp"
#include "speaker_stream.hpp"
#include "step_clock_timer.hpp"

namespace pc {

namespace {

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

// The device opens before the stream exists (the stream needs the rate the device settles
// on), so the callback reaches it through the output's own pointer, set before the device
// is started.
void fillFromStream(void* userdata, Uint8* bytes, int length) {
    const auto& stream = *static_cast<const std::unique_ptr<SpeakerStream>*>(userdata);
    if (stream) {
        stream->fill(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(length) / sizeof(float));
    } else {
        std::memset(bytes, 0, static_cast<std::size_t>(length));
    }
}

}  // namespace

void nameSpeakerSound(const std::string& name) {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, name.c_str());
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, name.c_str());
}

SpeakerOutput::SpeakerOutput(Speaker& speaker, bool mute) : speaker_(speaker) {
    speaker_.setListener(nullptr);
    if (!mute) {
        QuietStandardError quiet;
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
        // The hosts catch the end signals themselves, to put back what they changed first.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (isRealDevice(SDL_GetCurrentAudioDriver())) {
                SDL_AudioSpec want{};
                want.freq = wantedRate_hz;
                want.format = AUDIO_F32SYS;
                want.channels = 1;
                want.samples = wantedBuffer_samples;
                want.callback = fillFromStream;
                want.userdata = &stream_;
                SDL_AudioSpec have{};
                const SDL_AudioDeviceID device =
                    SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
                if (device != 0) {
                    SDL_LockAudioDevice(device);
                    stream_ = std::make_unique<SpeakerStream>(speaker_, have.freq, signal_);
                    SDL_UnlockAudioDevice(device);
                    device_ = device;
                    deviceBuffer_samples_ = have.samples;
                }
            }
            if (device_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (device_ != 0) {
        speaker_.setListener(stream_.get());
        SDL_PauseAudioDevice(device_, 0);
    } else {
        timer_ = std::make_unique<TimerStepClock>(speaker_, signal_);
    }
}

SpeakerOutput::~SpeakerOutput() {
    timer_.reset();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    speaker_.setListener(nullptr);
    stream_.reset();
}

void SpeakerOutput::drain() {
    if (device_ == 0 || !stream_) return;
    // Two device buffers: the one being played and the one queued behind it.
    const double seconds = 2.0 * deviceBuffer_samples_ / stream_->sampleRate_hz();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace pc
