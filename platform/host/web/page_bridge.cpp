/*
 * Carries the host's calls into the page's script and the page's events back. The EM_JS bodies are
 * the JavaScript side; thin C++ functions wrap them, turning strings, flags and optional values
 * into the numbers and addresses that can cross. Pictures and samples go over as views of the
 * program's memory, and an event comes back through buffers the caller lends. In the other
 * direction, the exported functions at the end let the page ask for the picture's layout.
 */
#include "private/page_bridge.hpp"

#include <emscripten.h>

#include <array>

#include "common/picture_layout.hpp"

namespace pc {

namespace {

// Each call reaches the page's object `Module.pcPage` (page.js). clang-format reads these
// bodies as C++ (it makes "!= =" of "!=="): they stay calls into page.js, with no strict
// comparisons.
EM_JS(int, js_page_has_canvas, (), { return Module.pcPage && Module.pcPage.hasCanvas() ? 1 : 0; });
// The page gets a view of the program's memory, not a copy, four bytes to a pixel: 320 by 200
// gives 256000 bytes.
EM_JS(void, js_page_present, (const std::uint8_t* rgba, int width, int height),
      { Module.pcPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
// Fills the caller's buffers only when an event waits; otherwise the 0 returned is Kind::none.
// `numbers` is a byte address, so shifting it by 3 gives the index of its first double in HEAPF64.
// The flags travel as one sum: a key down with Ctrl and Shift is 1 + 2 + 64 = 67.
EM_JS(int, js_page_next_event, (double* numbers, char* code, char* key, int textBytes), {
    const event = Module.pcPage.nextEvent();
    if (!event) return 0;
    const f = numbers >> 3;
    HEAPF64[f] = event.x || 0;
    HEAPF64[f + 1] = event.y || 0;
    HEAPF64[f + 2] = event.button || 0;
    HEAPF64[f + 3] = (event.down ? 1 : 0) | (event.ctrl ? 2 : 0) | (event.alt ? 4 : 0) | (event.meta ? 8 : 0) |
                     (event.capsLock ? 16 : 0) | (event.numLock ? 32 : 0) | (event.shift ? 64 : 0);
    stringToUTF8(event.code || "", code, textBytes);
    stringToUTF8(event.key || "", key, textBytes);
    return event.kind;
});
// The program stands suspended in the await while the browser's loop runs, so the page may call
// the exports below before this returns.
EM_ASYNC_JS(void, js_page_yield, (), { await Module.pcPage.yieldOnce(); });
EM_ASYNC_JS(void, js_page_wait_for_input, (double timeout_ms), { await Module.pcPage.waitForInput(timeout_ms); });
EM_ASYNC_JS(void, js_page_sleep_until, (double at_ms), { await Module.pcPage.sleepUntil(at_ms); });
EM_JS(int, js_page_sound_rate, (), { return Module.pcPage.soundRate; });
EM_JS(double, js_page_audio_time_ms, (), { return Module.pcPage.audioTime_ms(); });
// A float takes four bytes, so the address shifted by 2 is an index into HEAPF32: address 4096 is
// element 1024.
EM_JS(void, js_page_play_samples, (const float* samples, int count),
      { Module.pcPage.playSamples(HEAPF32.subarray(samples >> 2, (samples >> 2) + count)); });
EM_JS(void, js_page_uses_drive_c, (int uses), { Module.pcPage.usesDriveC(Boolean(uses)); });
EM_JS(void, js_page_show_printout, (const char* text, const char* name),
      { Module.pcPage.showPrintout(UTF8ToString(text), UTF8ToString(name)); });
EM_JS(void, js_page_show_wait, (int places, int pointerPlace, int readingTypedKeys),
      { Module.pcPage.showWait(places, pointerPlace, Boolean(readingTypedKeys)); });
EM_JS(void, js_page_show_text, (const char* lines), { Module.pcPage.showText(UTF8ToString(lines)); });
EM_JS(void, js_page_name_place, (const char* name), { Module.pcPage.namePlace(UTF8ToString(name)); });
EM_JS(void, js_page_count_idle_poll, (), { Module.pcPage.idlePolls++; });
EM_JS(void, js_page_note_speaker, (int kind, double step, int hz, double sample),
      { Module.pcPage.noteSpeaker(kind, step, hz, sample); });
EM_JS(void, js_page_program_ended, (), { Module.pcPage.programEnded(); });
EM_JS(void, js_page_run_refused, (const char* said), { Module.pcPage.runRefused(UTF8ToString(said)); });

// Room for each of an event's two strings, closing zero included: stringToUTF8 cuts a name that
// needs more than 63 bytes.
constexpr int textBytes = 64;

}  // namespace

// The one call that tests for the page's object first; the rest use it directly, so this must have
// answered true before they are made.
bool pageHasCanvas() { return js_page_has_canvas() != 0; }

void pagePresent(const std::uint8_t* rgba, int width_px, int height_px) { js_page_present(rgba, width_px, height_px); }

PageEvent pageNextEvent() {
    std::array<double, 4> numbers{};
    std::array<char, textBytes> code{}, key{};
    PageEvent event;
    // The page's event numbers must follow the order of PageEvent::Kind, as they are cast
    // unchecked: 1 pointerMove, 2 pointerButton, 3 key.
    event.kind = static_cast<PageEvent::Kind>(js_page_next_event(numbers.data(), code.data(), key.data(), textBytes));
    event.x = numbers[0];
    event.y = numbers[1];
    event.button = static_cast<int>(numbers[2]);
    const int bits = static_cast<int>(numbers[3]);
    event.down = bits & 1;
    event.ctrl = bits & 2;
    event.alt = bits & 4;
    event.meta = bits & 8;
    event.capsLock = bits & 16;
    event.numLock = bits & 32;
    event.shift = bits & 64;
    event.code = code.data();
    event.key = key.data();
    return event;
}

void pageYield() { js_page_yield(); }
void pageWaitForInput(double timeout_ms) { js_page_wait_for_input(timeout_ms); }
void pageSleepUntil(double at_ms) { js_page_sleep_until(at_ms); }
int pageSoundRate_hz() { return js_page_sound_rate(); }
std::optional<double> pageAudioTime_ms() {
    const double time_ms = js_page_audio_time_ms();
    // A negative time stands for no running audio clock; 0 is a time like another.
    if (time_ms < 0) return std::nullopt;
    return time_ms;
}
void pagePlaySamples(const float* samples, int count) { js_page_play_samples(samples, count); }
void pageUsesDriveC(bool uses) { js_page_uses_drive_c(uses ? 1 : 0); }
void pageShowPrintout(const std::string& text, const std::string& name) {
    js_page_show_printout(text.c_str(), name.c_str());
}
void pageShowWait(int places, int pointerPlace, bool readingTypedKeys) {
    js_page_show_wait(places, pointerPlace, readingTypedKeys ? 1 : 0);
}
void pageShowText(const std::string& lines) { js_page_show_text(lines.c_str()); }
void pageNamePlace(const std::string& name) { js_page_name_place(name.c_str()); }
void pageCountIdlePoll() { js_page_count_idle_poll(); }
void pageNoteSpeaker(int kind, std::uint64_t step, int hz, std::uint64_t sample) {
    // JavaScript numbers are doubles, so step and sample stay exact up to 2 to the 53rd.
    js_page_note_speaker(kind, static_cast<double>(step), hz, static_cast<double>(sample));
}
void pageProgramEnded() { js_page_program_ended(); }
void pageRunRefused(const std::string& said) { js_page_run_refused(said.c_str()); }

}  // namespace pc

// The page lays the picture out itself (a resize, full screen, a panel opened), also while the
// program waits and after it ended: it asks the window's rules for the picture's size in its
// room and for the sharp scaling's repeats.
namespace {
// Each export returns one int, so width and height take two calls; they belong together only when
// both get the same room and screen.
pc::PixelRect pagePicture(int roomWidth_px, int roomHeight_px, int screenWidth_px, int screenHeight_px) {
    return pc::pictureRect(roomWidth_px, roomHeight_px, {screenWidth_px, screenHeight_px}, pc::Scaling::sharp);
}
}  // namespace
// Called from JavaScript: extern "C" keeps the name unmangled, and EMSCRIPTEN_KEEPALIVE keeps the
// linker from dropping the function as unused.
extern "C" EMSCRIPTEN_KEEPALIVE int pc_page_picture_width(int roomWidth_px, int roomHeight_px, int screenWidth_px,
                                                          int screenHeight_px) {
    return pagePicture(roomWidth_px, roomHeight_px, screenWidth_px, screenHeight_px).width_px;
}
extern "C" EMSCRIPTEN_KEEPALIVE int pc_page_picture_height(int roomWidth_px, int roomHeight_px, int screenWidth_px,
                                                           int screenHeight_px) {
    return pagePicture(roomWidth_px, roomHeight_px, screenWidth_px, screenHeight_px).height_px;
}
extern "C" EMSCRIPTEN_KEEPALIVE int pc_page_prescale_rows(int screen_px, int target_px) {
    return pc::prescaleRows(screen_px, target_px);
}
extern "C" EMSCRIPTEN_KEEPALIVE int pc_page_prescale_columns(int screen_px, int target_px) {
    return pc::prescaleColumns(screen_px, target_px);
}
