#pragma once
// "copy": the page to the printer, and the whole bank to the printer or to a file.
#include "state.hpp"

namespace plumwick {

// Prints what the screen shows, rows 1 to 23 cell by cell (the pointer's cell as the display
// shows it), then 43 empty lines: one print job on LPT1. On a printer failure the job is
// cancelled, the screen cleared and the printer notice shown until a key is pressed; the key
// stays in the keyboard buffer. Returns to the answered page's wait either way.
void pageCopy(PlumwickState& s);

// Asks "printer or file" at rows 2 and 3 (the answer goes to commandLetter) and lists the
// whole bank from question 1 on LPT1 (one print job) or to "c:\temp\plumw.txt", making
// c:\temp when the file cannot be made. Failures show their notices and prompts. Returns to
// the final page's wait, which redraws its buttons, or ends the program when the answer is "q".
// Reads the bank from its start, so the current record and the read position change.
void bankListing(PlumwickState& s);

}  // namespace plumwick
