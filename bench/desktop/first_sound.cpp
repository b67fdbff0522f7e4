// Reads a sound device's monitor as it plays: 16-bit little-endian mono samples on standard
// input, as `parec --raw --format=s16le --channels=1` writes them, and prints the steady
// clock's time in seconds at which the first sample louder than silence arrived (the clock the
// damage probe's press times are on). Ends with 1 when the input ends with silence only.
//   first_sound [THRESHOLD]   (default 200 of 32767)
//   first_sound --now         prints the steady clock's time in seconds
//   first_sound --tone        writes a fifth of a second of a 440 Hz tone in that form
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double steadyNow_s() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--now") == 0) {
        std::printf("%.6f\n", steadyNow_s());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--tone") == 0) {
        constexpr int rate_hz = 48000, tone_hz = 440;
        for (int i = 0; i < rate_hz / 5; ++i) {
            const auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * tone_hz * i / rate_hz));
            const auto bits = static_cast<std::uint16_t>(sample);
            std::putchar(bits & 0xff);
            std::putchar(bits >> 8);
        }
        return 0;
    }
    const int threshold = argc > 1 ? std::atoi(argv[1]) : 200;
    unsigned char block[4096];
    bool odd = false;
    unsigned char low = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got <= 0) return 1;
        // Read as it arrives: the block came in now, so its loud sample was played by now.
        const double now_s = steadyNow_s();
        for (ssize_t i = 0; i < got; ++i) {
            if (!odd) {
                low = block[i];
                odd = true;
                continue;
            }
            odd = false;
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | block[i] << 8));
            if (sample > threshold || sample < -threshold) {
                std::printf("%.6f\n", now_s);
                return 0;
            }
        }
    }
}
