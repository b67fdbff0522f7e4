#include <cstdint>

#include "pages.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

constexpr std::uint8_t escCharacter = 27;

}  // namespace

Page fetchNextQuestion(PlumwickState& s) {
    // An Esc waiting ends the quiz before the question is read; any other keystroke is dropped,
    // one per fetch.
    if (auto key = s.console.keyboard.takeKey(); key && key->ch == escCharacter) s.console.end();
    s.bank.readRecord(s.record);
    if (s.record.number == endRecordNumber) return Page::endOfBank;
    padRecord(s.record);
    return Page::questionPage;
}

}  // namespace plumwick
