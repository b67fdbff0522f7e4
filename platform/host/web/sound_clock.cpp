#include "private/sound_clock.hpp"

#include <algorithm>

namespace pc {

double SoundClock::read_ms(double page_ms, std::optional<double> audio_ms) {
    const bool fromAudio = audio_ms.has_value();
    const double source_ms = fromAudio ? *audio_ms : page_ms;
    if (!started_) {
        // The clock starts at the page's time, so that before any sound the two agree.
        started_ = true;
        clock_ms_ = page_ms;
    } else if (fromAudio != fromAudio_) {
        // A change of clock: the time since the clock last moved is the page's, which always
        // runs; from here on the clock goes at its new pace.
        clock_ms_ += std::max(0.0, page_ms - page_ms_);
    } else if (source_ms > source_ms_) {
        clock_ms_ += source_ms - source_ms_;
    } else {
        // A clock read again before it moves (an audio context's time between two of its
        // render quanta) holds the clock where it is; one that stepped back is followed
        // again only once it is past where it was. The page's time meanwhile is counted at a
        // change of clock, as the clock has not moved for it.
        return clock_ms_;
    }
    fromAudio_ = fromAudio;
    source_ms_ = source_ms;
    page_ms_ = std::max(page_ms_, page_ms);
    return clock_ms_;
}

}  // namespace pc
