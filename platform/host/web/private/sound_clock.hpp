#pragma once
// The clock the speaker's steps run by in a page. While the page's audio context runs, its
// time: the samples are played by it, so the program's tune timing and what is heard can
// never drift apart. While there is no running context (before the player's first click, a
// second into silence, the page's sound turned off) the page's own clock. A change between
// the two neither jumps the clock ahead nor runs it back: the clock goes on from where it
// was by the time that passed, at the pace of the clock it now follows.
#include <optional>

namespace pc {

class SoundClock {
public:
    // One reading, in milliseconds: the page's clock (performance.now()), and the audio
    // context's time while it runs (none otherwise). Never less than the reading before.
    double read_ms(double page_ms, std::optional<double> audio_ms);

private:
    bool started_ = false;
    bool fromAudio_ = false;  // which clock the last reading followed
    double source_ms_ = 0;    // that clock's time at the last reading
    double page_ms_ = 0;      // the page's clock when the clock last moved
    double clock_ms_ = 0;
};

}  // namespace pc
