#include "wav_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pc {

namespace {

constexpr std::uint32_t headerSize_bytes = 44;
constexpr std::uint32_t bytesPerSample = 2;
// The RIFF size counts everything after its own field, so the data can be this long at most.
constexpr std::uint64_t maxSamples = (0xFFFFFFFFull - (headerSize_bytes - 8)) / bytesPerSample;

// RIFF counts in little-endian order whatever the machine's own order.
void putLittle(std::string& bytes, std::uint32_t value, int width_bytes) {
    for (int i = 0; i < width_bytes; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string header(int sampleRate_hz, std::uint64_t samples) {
    const auto rate = static_cast<std::uint32_t>(sampleRate_hz);
    const auto data_bytes = static_cast<std::uint32_t>(samples * bytesPerSample);
    std::string h;
    h += "RIFF";
    putLittle(h, headerSize_bytes - 8 + data_bytes, 4);
    h += "WAVEfmt ";
    putLittle(h, 16, 4);                     // size of the format chunk
    putLittle(h, 1, 2);                      // plain PCM
    putLittle(h, 1, 2);                      // one channel
    putLittle(h, rate, 4);                   // samples a second
    putLittle(h, rate * bytesPerSample, 4);  // bytes a second
    putLittle(h, bytesPerSample, 2);         // bytes a frame
    putLittle(h, 8 * bytesPerSample, 2);     // bits a sample
    h += "data";
    putLittle(h, data_bytes, 4);
    return h;
}

}  // namespace

WavFile::WavFile(const std::filesystem::path& path, int sampleRate_hz) : out_(path), sampleRate_hz_(sampleRate_hz) {
    if (!out_.ok()) return;
    open_ = true;
    // A stream that cannot be gone back over is told its length is the greatest there is.
    out_.write(header(sampleRate_hz_, out_.seekable() ? 0 : maxSamples));
}

WavFile::~WavFile() { close(); }

void WavFile::append(const float* samples, std::size_t count) {
    if (!open_ || !out_.ok()) return;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, maxSamples - samples_));
    std::array<char, 2 * 512> chunk;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t run = std::min(count - done, chunk.size() / 2);
        for (std::size_t i = 0; i < run; ++i) {
            const long value = std::lrint(std::clamp(samples[done + i], -1.0f, 1.0f) * 32767.0f);
            const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
            chunk[2 * i] = static_cast<char>(bits & 0xFF);
            chunk[2 * i + 1] = static_cast<char>(bits >> 8);
        }
        if (!out_.write(std::string_view(chunk.data(), 2 * run))) return;
        done += run;
    }
    samples_ += count;
}

bool WavFile::close() {
    if (!open_) return out_.ok();
    open_ = false;
    if (out_.seekable()) out_.writeAt(0, header(sampleRate_hz_, samples_));
    return out_.commit();
}

}  // namespace pc
