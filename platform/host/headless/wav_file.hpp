#pragma once
// A mono 16-bit PCM WAV file, written as its samples come: the header goes out first with
// sizes of nothing and gets the final sizes when the file is closed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace pc {

class WavFile {
public:
    // Creates (or overwrites) `path` for samples at `sampleRate_hz`; isOpen() tells whether it
    // could.
    WavFile(const std::filesystem::path& path, int sampleRate_hz);
    // Closes the file as close() does.
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    bool isOpen() const { return out_.is_open(); }

    // Appends `count` samples in -1..1 (beyond that they are clipped). Samples past the most
    // a WAV file's 32-bit sizes can count (about 12 hours at 48 kHz) are left out.
    void append(const float* samples, std::size_t count);

    // Writes the final sizes into the header and closes the file; appends after it are lost.
    void close();

    std::uint64_t samplesWritten() const { return samples_; }

private:
    std::ofstream out_;
    int sampleRate_hz_;
    std::uint64_t samples_ = 0;
};

}  // namespace pc
