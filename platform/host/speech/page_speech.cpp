/*
 * Turns input polls, F9 presses and pointer moves into text for the speech service. polled() and
 * toggle() lead to sayPage(), which keeps what it read in said_ for the next comparison, while
 * keyed() speaks place names. on_ becomes true only after connected() succeeds, so code behind it
 * uses output_ without a null check.
 */
#include "page_speech.hpp"

#include <algorithm>
#include <iostream>

#include "common/page_text.hpp"
#include "platform/code_page_437.hpp"

namespace pc {

namespace {

// The F9 key's PC scan code; with Shift, Ctrl or Alt it has others on the PC.
constexpr std::uint8_t f9Scan = 67;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

std::vector<std::string> changedLines(const std::vector<std::string>& said, const std::vector<std::string>& now) {
    const std::size_t shorter = std::min(said.size(), now.size());
    std::size_t top = 0;
    while (top < shorter && said[top] == now[top]) ++top;
    // Stopping at shorter - top keeps a line from being matched from both ends: for said {a, a}
    // and now {a, a, a}, top is 2 and bottom 0, leaving the third a.
    std::size_t bottom = 0;
    while (bottom < shorter - top && said[said.size() - 1 - bottom] == now[now.size() - 1 - bottom]) ++bottom;
    return {now.begin() + static_cast<std::ptrdiff_t>(top), now.end() - static_cast<std::ptrdiff_t>(bottom)};
}

bool isSpeechKey(const Key& key) { return key.ch == 0 && key.scan == f9Scan && !(key.flags & keyflag::ctrl); }

PageSpeech::PageSpeech(const ProgramInfo& info, bool on, Connect connect)
    : info_(info), connect_(std::move(connect)), onAtFirstQuery_(on) {}

// The connection outlives switching speech off; after a failure output_ stays null, so the next F9
// tries again.
bool PageSpeech::connected() {
    if (output_) return true;
    std::string why;
    output_ = connect_(info_.title, why);
    if (!output_)
        std::cerr << info_.command << ": no speech service (" << why << "), so " << info_.title
                  << " plays without speech\n";
    return output_ != nullptr;
}

void PageSpeech::toggle(const Console& console) {
    if (onAtFirstQuery_) {
        onAtFirstQuery_ = false;
        return;
    }
    if (on_) {
        on_ = false;
        output_->silence();
        return;
    }
    // The whole page is said because said_ may be out of date after a silent spell.
    on_ = connected();
    if (on_) sayPage(console, true);
}

void PageSpeech::polled(const Console& console, bool waiting) {
    if (onAtFirstQuery_) {
        onAtFirstQuery_ = false;
        on_ = connected();
    }
    // Only the change from not waiting to waiting counts, so repeated polls of a settled page say
    // nothing more.
    const bool started = waiting && !waiting_;
    waiting_ = waiting;
    if (on_ && started) sayPage(console, false);
}

void PageSpeech::sayPage(const Console& console, bool whole) {
    std::vector<std::string> lines = pageText(console);
    // The comparison must come before said_ takes over the new lines.
    const std::vector<std::string> changed = whole ? lines : changedLines(said_, lines);
    said_ = std::move(lines);
    named_.reset();
    if (!changed.empty()) output_->say(joined(changed));
}

void PageSpeech::keyed(const Console& console, const PointerOutcome& outcome) {
    using Kind = PointerOutcome::Kind;
    if (!on_) return;
    const std::vector<ClickPlace>& places = console.guide.clickPlaces();
    const std::optional<std::size_t> place =
        outcome.place && *outcome.place < places.size() ? outcome.place : std::nullopt;
    switch (outcome.kind) {
        case Kind::movedToPlace:
        case Kind::passedLast:
        case Kind::passedFirst: break;
        // An arrow names a place as the pointer comes onto it, not at each cell within it.
        case Kind::movedByCell:
            // Moving off a place stores an empty named_, so coming back names it again.
            if (place == named_) return;
            break;
        default: return;
    }
    named_ = place;
    if (place) output_->say(cp437ToUtf8(places[*place].name));
}

}  // namespace pc
