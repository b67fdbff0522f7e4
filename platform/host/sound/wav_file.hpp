#pragma once
// A mono 16-bit PCM WAV file, written as its samples come: the header goes out first with
// sizes of nothing and gets the final sizes when the file is closed. A file replaces an
// earlier one only when it is closed whole; a pipe or device (/dev/stdout) gets it as it
// comes, with the header's sizes at their greatest, as a stream of unknown length says.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/output_file.hpp"

namespace pc {

class WavFile {
public:
    // Creates (or overwrites) `path` for samples at `sampleRate_hz`; isOpen() tells whether it
    // could, why() why not.
    WavFile(const std::filesystem::path& path, int sampleRate_hz);
    // Closes the file as close() does.
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    bool isOpen() const { return open_; }
    // Nothing failed so far; else the first failure in the system's words.
    bool ok() const { return out_.ok(); }
    std::string why() const { return out_.why(); }

    // Appends `count` samples in -1..1 (beyond that they are clipped). Samples past the most
    // a WAV file's 32-bit sizes can count (about 12 hours at 48 kHz) are left out.
    void append(const float* samples, std::size_t count);

    // Writes the final sizes into the header and closes the file; appends after it are lost.
    // False when any write failed (a file then keeps what it held before).
    bool close();

private:
    OutputFile out_;
    bool open_ = false;
    int sampleRate_hz_;
    std::uint64_t samples_ = 0;
};

}  // namespace pc
