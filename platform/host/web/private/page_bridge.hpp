#pragma once
// The calls between the web host and its page (page.js, which the build puts before the
// program's own script): the picture onto the canvas, the page's input events, the yields
// that let the browser run while the program polls, and the speaker's samples into WebAudio.
// The awaiting calls suspend the program (ASYNCIFY) and resume it from the browser's loop.
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// Whether the program runs in a page with its canvas (not under node, not in a worker).
bool pageHasCanvas();

// The picture, RGBA row by row at its native size, onto the page's backing canvas.
void pagePresent(const std::uint8_t* rgba, int width_px, int height_px);

// One of the page's input events, oldest first.
struct PageEvent {
    enum class Kind { none, pointerMove, pointerButton, key };
    Kind kind = Kind::none;
    double x = 0, y = 0;  // pointerMove: the place over the picture, 0..1 across and down
    int button = 0;       // pointerButton: 0 left, 1 middle, 2 right (the page's numbering)
    bool down = false;
    std::string code, key;  // key: KeyboardEvent.code and .key
    bool ctrl = false, alt = false, meta = false, capsLock = false, numLock = false, shift = false;
};
PageEvent pageNextEvent();

// Lets the browser run its loop once (a MessageChannel message: no timer's clamp).
void pageYield();
// Waits for the page's next input event, or until `timeout_ms` (negative: no limit).
void pageWaitForInput(double timeout_ms);
// Waits until `at_ms` of the page's clock (performance.now()).
void pageSleepUntil(double at_ms);

// The sample rate the page's sound plays at.
int pageSoundRate_hz();
// The audio context's time while it runs and the page's sound is on; none otherwise.
std::optional<double> pageAudioTime_ms();
// The speaker's next samples (mono, -1..1), played gapless after the ones before.
void pagePlaySamples(const float* samples, int count);

// Whether the program uses drive C: the page offers its files only then.
void pageUsesDriveC(bool uses);

// A print job's text in the page's printout panel; `name` names the saved file.
void pageShowPrintout(const std::string& text, const std::string& name);

// What the page's keys go by, given whenever it changes: the places the keyboard pointer can
// go to in this wait (none while the program reads typed keys: every key is the program's
// then), the one the pointer stands on (-1: none), and whether the program reads typed keys
// (a page with no keyboard raises its own text field then).
void pageShowWait(int places, int pointerPlace, bool readingTypedKeys);
// The settled page's text for the page's screen-reader region: UTF-8 lines in reading order,
// each ended by a line feed.
void pageShowText(const std::string& lines);
// The click place the keyboard pointer has just moved onto, by its caption (UTF-8).
void pageNamePlace(const std::string& name);

// Test hooks: the polls that found the program waiting for the player, and the page's own
// notice that the program has ended.
void pageCountIdlePoll();
void pageProgramEnded();
// The run ended before it started (ProgramInfo::beforeRun): what it said on standard error,
// which a page has nobody to read, for the page to show.
void pageRunRefused(const std::string& said);
// Test hook: a speaker event as rendered (`kind` 0 a tone, 1 off, 2 the bell) at the
// speaker's step `step`, sounding from the stream's sample `sample` on.
void pageNoteSpeaker(int kind, std::uint64_t step, int hz, std::uint64_t sample);

}  // namespace pc

// The page's own calls into the host (page_bridge.cpp exports them), by the window's rules
// (common/picture_layout.hpp), all in device pixels: the picture's size in a room of the page
// (4:3, as large as fits) and the sharp scaling's repeats of its rows and columns for that size.
extern "C" int pc_page_picture_width(int roomWidth_px, int roomHeight_px, int screenWidth_px, int screenHeight_px);
extern "C" int pc_page_picture_height(int roomWidth_px, int roomHeight_px, int screenWidth_px, int screenHeight_px);
extern "C" int pc_page_prescale_rows(int screen_px, int target_px);
extern "C" int pc_page_prescale_columns(int screen_px, int target_px);
