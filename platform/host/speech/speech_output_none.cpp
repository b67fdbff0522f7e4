// The speech output of a build without speech-dispatcher's client library: nothing to
// connect to, and the reason, so the hosts say it in one line and play on.
#include "speech_output.hpp"

namespace pc {

std::unique_ptr<SpeechOutput> connectSpeech(const std::string&, std::string& why) {
    why = "this build was made without speech-dispatcher's library";
    return nullptr;
}

}  // namespace pc
