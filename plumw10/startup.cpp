#include "colours.hpp"
#include "pages.hpp"
#include "state.hpp"

namespace plumwick {

namespace {

constexpr int driverInstalled = -1;

}  // namespace

Page startUp(PlumwickState& s) {
    pc::Console& console = s.console;
    // Without a driver the quiz cannot be played at all; say so before touching the screen.
    if (pointerReset(s) != driverInstalled) {
        console.text.writeLine("Mousedriver not installed.");
        console.end();
    }
    // The glyph comes off the head of the bank, so it must be read before any question.
    definePointerGlyph(s);
    setTextPointer(s);
    console.text.clear();
    // Setting the mode anew would give character 64 its old shape back, so only a display in
    // another mode is switched.
    if (console.mode() != pc::DisplayMode::text80x25) console.setMode(pc::DisplayMode::text80x25);
    seedRandom(s.sound, console.secondsSinceMidnight());
    s.sound.soundOn = 1;
    // Every later colour change sets the foreground only, so the quiz stays on light grey.
    console.text.setColour(colour::black, colour::lightGrey);
    console.text.clear();
    fillButtonTable(s);
    return Page::openingPage;
}

}  // namespace plumwick
