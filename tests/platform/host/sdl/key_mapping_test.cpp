// The host's keys as PC keystrokes: scan codes, flag bytes, the break combinations, and the
// pairing of a key with the text its layout types.
#include <gtest/gtest.h>

#include <vector>

#include "sdl/private/key_mapping.hpp"

namespace pc {
namespace {

// Feeds KeyTranslator made-up SDL key presses and compares the Key triples it gives back:
// character, scan code, flag byte. A press that needs no text comes out of keyDown() at once; one
// that types a character gives nothing until text() brings the character, which then takes that
// key's scan code. endOfEvents() closes the pairing, so a press still waiting there no longer
// affects later text. The window commands and the table of key places are checked by plain
// function calls, without a translator.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.scancode = scancode;
    key.sym = sym;
    key.mod = mod;
    return key;
}

struct KeyDownCase {
    const char* name;
    SDL_Keysym key;
    // Empty both for keys that make no keystroke at all and for those still waiting for their
    // text; this table cannot tell the two apart, the typed cases below can.
    std::vector<Key> expected;
};

// The flag bytes add up from single bits: 0x04 for Ctrl, 0x20 for Num Lock, 0x40 for Caps Lock,
// 0x80 for an extended key. Ctrl+Break with both locks is thus 0x80 + 0x40 + 0x20 + 0x04 = 0xE4,
// while Ctrl+Scroll Lock shares its scan code 70 but is not extended, so it gives 0x04. Shift and
// Alt add no bit.
TEST(KeyMapping, KeysWithoutTextMakeTheirKeystrokeAtOnce) {
    const std::vector<KeyDownCase> cases = {
        {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), {{13, 28, 0x00}}},
        {"keypad Enter is extended", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), {{13, 28, 0x80}}},
        {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {{27, 1, 0x00}}},
        {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), {{8, 14, 0x00}}},
        {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), {{9, 15, 0x00}}},
        {"Shift+Tab is the back-tab, with no character",
         keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT),
         {{0, 15, 0x00}}},
        {"grey Up is extended", keysym(SDL_SCANCODE_UP, SDLK_UP), {{0, 72, 0x80}}},
        {"grey Delete is extended", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), {{0, 83, 0x80}}},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), {{0, 59, 0x00}}},
        {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), {{0, 87, 0x00}}},
        {"keypad 1 without Num Lock is End", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1), {{0, 79, 0x00}}},
        {"lock state on a key", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_NUM | KMOD_CAPS), {{0, 59, 0x60}}},
        {"Ctrl+C", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), {{3, 46, 0x04}}},
        {"Ctrl+C, Num Lock", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL | KMOD_NUM), {{3, 46, 0x24}}},
        {"Ctrl+C, Caps Lock", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_CAPS), {{3, 46, 0x44}}},
        {"Ctrl+C, both locks", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_CAPS | KMOD_NUM), {{3, 46, 0x64}}},
        {"Ctrl+Pause is Ctrl+Break", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), {{0, 70, 0x84}}},
        {"Ctrl+Break, Num Lock", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL | KMOD_NUM), {{0, 70, 0xA4}}},
        {"Ctrl+Break, Caps Lock", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL | KMOD_CAPS), {{0, 70, 0xC4}}},
        {"Ctrl+Break, both locks",
         keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL | KMOD_CAPS | KMOD_NUM),
         {{0, 70, 0xE4}}},
        {"Ctrl+Scroll Lock", keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_LCTRL), {{0, 70, 0x04}}},
        {"Ctrl+Scroll Lock, Caps Lock",
         keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_LCTRL | KMOD_CAPS),
         {{0, 70, 0x44}}},
        {"Alt with a letter has no character", keysym(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), {{0, 45, 0x00}}},
        {"Pause alone only pauses", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), {}},
        {"Scroll Lock alone only locks", keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), {}},
        {"Caps Lock", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), {}},
        {"Shift", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), {}},
        {"Ctrl", keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), {}},
        {"a letter waits for its text", keysym(SDL_SCANCODE_A, SDLK_a), {}},
        {"keypad 1 with Num Lock waits for its text", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM), {}},
        {"a key the PC does not have", keysym(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), {}},
    };
    for (const KeyDownCase& c : cases) {
        // A new translator for each case, as a letter left waiting by one case would otherwise
        // reach into the next.
        KeyTranslator keys;
        EXPECT_EQ(keys.keyDown(c.key), c.expected) << c.name;
    }
}

struct TypedCase {
    const char* name;
    SDL_Keysym key;
    const char* text;
    // Given apart from the key's own modifiers because SDL's text event carries none; the caller
    // has to supply them with the text.
    Uint16 textModifiers;
    std::vector<Key> expected;  // from the key and its text together
};

// The character comes from the text and the scan code from the key. The bytes C3 A9 are é in UTF-8
// and become the single PC character 0x82, with scan code 3 from the key of the 2. The euro sign
// has no PC character, so its key yields nothing, not a keystroke with character 0.
TEST(KeyMapping, TypedCharactersComeFromTheTextWithTheKeysScanCode) {
    const std::vector<TypedCase> cases = {
        {"a", keysym(SDL_SCANCODE_A, SDLK_a), "a", KMOD_NONE, {{'a', 30, 0x00}}},
        {"shifted", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), "A", KMOD_LSHIFT, {{'A', 30, 0x00}}},
        {"Caps Lock on", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS), "A", KMOD_CAPS, {{'A', 30, 0x40}}},
        {"digit", keysym(SDL_SCANCODE_7, SDLK_7), "7", KMOD_NONE, {{'7', 8, 0x00}}},
        {"space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), " ", KMOD_NONE, {{' ', 57, 0x00}}},
        // The scan code is the key's place, whatever the layout prints on it.
        {"another layout's letter", keysym(SDL_SCANCODE_Q, SDLK_a), "a", KMOD_NONE, {{'a', 16, 0x00}}},
        {"AltGr types", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), "@", KMOD_RALT, {{'@', 16, 0x00}}},
        {"keypad digit", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM), "1", KMOD_NUM, {{'1', 79, 0x20}}},
        {"keypad divide is extended",
         keysym(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE),
         "/",
         KMOD_NONE,
         {{'/', 53, 0x80}}},
        {"a character outside ASCII", keysym(SDL_SCANCODE_2, SDLK_2), "\xC3\xA9", KMOD_NONE, {{0x82, 3, 0x00}}},
        {"a character the PC set lacks", keysym(SDL_SCANCODE_E, SDLK_e), "\xE2\x82\xAC", KMOD_NONE, {}},
        // The combination is the keystroke; the layout's text for it is not typed again.
        {"Ctrl+C", keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), "c", KMOD_LCTRL, {{3, 46, 0x04}}},
        {"Alt+X", keysym(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), "x", KMOD_LALT, {{0, 45, 0x00}}},
    };
    for (const TypedCase& c : cases) {
        KeyTranslator keys;
        std::vector<Key> got = keys.keyDown(c.key);
        const std::vector<Key> typed = keys.text(c.text, c.textModifiers);
        // Joined in the order of the events, so a keystroke made twice shows up as an extra entry:
        // for Ctrl+C keyDown() already gives {3, 46, 0x04}, and text() must then add nothing for
        // the "c".
        got.insert(got.end(), typed.begin(), typed.end());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(KeyMapping, TextWithoutItsKeyTakesThePcPlaceOfTheCharacter) {
    KeyTranslator keys;
    // A composed character, or the second one of a composition, has no key of its own.
    EXPECT_EQ(keys.text("ab", KMOD_NONE), (std::vector<Key>{{'a', 30, 0}, {'b', 48, 0}}));
    // The result is not needed: a plain letter gives nothing here and only leaves its place, 16,
    // for the next text.
    keys.keyDown(keysym(SDL_SCANCODE_Q, SDLK_a));
    // Only the first character takes the waiting key's place: 'a' gets 16 from the Q key, 'b'
    // falls back to its own 48. The Num Lock bit, 0x20, comes from the modifiers given with the
    // text, since the key was pressed with none.
    EXPECT_EQ(keys.text("ab", KMOD_NUM), (std::vector<Key>{{'a', 16, 0x20}, {'b', 48, 0x20}}));
    // A key that got no text before the end of the events does not lend its place later.
    keys.keyDown(keysym(SDL_SCANCODE_Q, SDLK_a));
    // Without this call the 'a' below would still pair with the Q key and come out with 16 instead
    // of its own 30.
    keys.endOfEvents();
    EXPECT_EQ(keys.text("a", KMOD_NONE), (std::vector<Key>{{'a', 30, 0}}));
    // Nor does a combination swallow text beyond the one that came with it.
    keys.keyDown(keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL));
    // Ends the time in which a "c" counts as the combination's own text; the one below is typed as
    // usual, at place 46 and without the Ctrl bit.
    keys.endOfEvents();
    EXPECT_EQ(keys.text("c", KMOD_NONE), (std::vector<Key>{{'c', 46, 0}}));
}

TEST(KeyMapping, BrokenTextIsSkippedCharacterByCharacter) {
    KeyTranslator keys;
    // C3 opens a two-byte UTF-8 sequence but 'a' cannot continue it, so only the C3 is dropped and
    // the 'a' is kept; FF is valid nowhere in UTF-8. The literal is split because a hex escape
    // takes in every hex digit that follows, and 'a' and 'b' are hex digits.
    EXPECT_EQ(keys.text("\xC3"
                        "a\xFF"
                        "b",
                        KMOD_NONE),
              (std::vector<Key>{{'a', 30, 0}, {'b', 48, 0}}));
}

// Either Alt with either Enter switches full screen, but Enter alone or with Ctrl does not. F11 is
// no window command; the first table expects it as an ordinary keystroke, scan code 87.
TEST(KeyMapping, TheWindowKeepsAltEnterAndF12) {
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)), WindowCommand::toggleFullScreen);
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)),
              WindowCommand::toggleFullScreen);
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_F12, SDLK_F12)), WindowCommand::screenshot);
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN)), WindowCommand::none);
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)), WindowCommand::none);
    EXPECT_EQ(windowCommandOf(keysym(SDL_SCANCODE_F11, SDLK_F11)), WindowCommand::none);
}

TEST(KeyMapping, EveryPcKeyHasOnePlace) {
    // Scan codes 1-83 of the PC keyboard each belong to exactly one key of the basic set.
    std::vector<int> keysAt(256, 0);
    // Goes through the whole range of SDL's scan codes, unnamed values included, so
    // pcKeyPosition() has to answer for those as well.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const PcKeyPosition place = pcKeyPosition(static_cast<SDL_Scancode>(code));
        // A scan of 0 means the PC has no such key. Extended keys are left out because they reuse
        // codes of the basic set: grey Delete is 83 with the extended flag. The non-US hash key is
        // not counted either, so this test says nothing about its place.
        if (place.scan != 0 && !place.extended && code != SDL_SCANCODE_NONUSHASH) ++keysAt[place.scan];
    }
    // A count of 0 is a place no key reaches, 2 or more a place that keys share. Codes above 83,
    // such as 87 for F11, are counted but not checked.
    for (int scan = 1; scan <= 83; ++scan) EXPECT_EQ(keysAt[scan], 1) << "scan code " << scan;
}

}  // namespace
}  // namespace pc
