#pragma once
// The desktop's speech service, as a speaking host hands it text. Two variants build it,
// chosen by the build list: speech_output_speechd.cpp through speech-dispatcher's client
// library (the service screen readers use), speech_output_none.cpp (a build without it) that
// connects to nothing and says why.
#include <memory>
#include <string>

namespace pc {

class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Says `text` (UTF-8, lines apart by '\n') in place of whatever is still being said: what
    // was said before is cut off, never queued ahead of it. A text of one character is said as
    // that letter or sign. Returns at once; the speaking goes on meanwhile.
    virtual void say(const std::string& text) = 0;
    // Stops what is being said.
    virtual void silence() = 0;
};

// Connects to the speech service as `clientName` (the program's title), through the address
// its client library finds (SPEECHD_ADDRESS, or the user's own socket); a service that is not
// running is not started. None when there is none to connect to, with the reason in `why`.
std::unique_ptr<SpeechOutput> connectSpeech(const std::string& clientName, std::string& why);

}  // namespace pc
