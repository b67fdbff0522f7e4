#pragma once
// Self-voicing: the window and the terminal speak the page, for a player who cannot see the
// screen, through the desktop's speech service (speech_output.hpp). They say the page when it
// settles (the program plainly waits for the player: the page stopped changing and nothing is
// being timed), from its first line that changed since speech last said it to its last: a new
// question is read whole, an answer's verdict and score alone; and the name of the click place
// the keyboard pointer moves to. Whatever is said cuts off what was being said, never waiting
// behind it. --speak starts the run speaking and F9 switches speech on and off; F9 is the
// host's key and never reaches the program.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/keyboard_pointer.hpp"
#include "platform/console.hpp"
#include "platform/program_info.hpp"
#include "speech_output.hpp"

namespace pc {

// The lines of the page `now` to say after `said` was said: from the first line that is not
// where it was (counted from the top) to the last that is not where it was (counted from the
// bottom). Lines kept between two changes are said with them, so a new question's options
// are read even where the last one had the same. Empty when no line is new.
std::vector<std::string> changedLines(const std::vector<std::string>& said, const std::vector<std::string>& now);

// Whether a keystroke is the F9 that switches speech (F9 without Ctrl).
bool isSpeechKey(const Key& key);

class PageSpeech {
public:
    // How the speech service is reached (connectSpeech; a test hands its own).
    using Connect = std::function<std::unique_ptr<SpeechOutput>(const std::string& clientName, std::string& why)>;

    // Speech for `info`'s program, on from the start when `on` (--speak): it connects at the
    // program's first input query (a terminal holds standard error by then, to show it after
    // the run), and without a speech service says so in one line on standard error and plays
    // on silent, as at an F9 that finds none. Nothing connects until speech is first on.
    PageSpeech(const ProgramInfo& info, bool on, Connect connect = connectSpeech);

    // Whether speech is on (never while there is no speech service).
    bool on() const { return on_; }

    // F9: on, the page is said whole at once; off, speech stops (--speak before the first
    // input query is taken back).
    void toggle(const Console& console);

    // At each input query, before it sleeps, with whether the program plainly waits for the
    // player (SettledPoll::waitingForPlayer, the page shown as it is): as it starts to, the
    // page is said.
    void polled(const Console& console, bool waiting);

    // A keystroke went through the input feed and did `outcome`: where the keyboard pointer
    // came onto a place, its name is said.
    void keyed(const Console& console, const PointerOutcome& outcome);

private:
    // Connects when there is no output yet; says in one line why there is no speech.
    bool connected();
    // Says the page: `whole`, or the lines changed since it was last said.
    void sayPage(const Console& console, bool whole);

    ProgramInfo info_;
    Connect connect_;
    std::unique_ptr<SpeechOutput> output_;
    bool on_ = false;
    bool onAtFirstQuery_ = false;       // --speak, not yet connected
    bool waiting_ = false;              // the program waited for the player at the last poll
    std::vector<std::string> said_;     // the page as speech last said it
    std::optional<std::size_t> named_;  // the place whose name was said last
};

}  // namespace pc
