#pragma once
// "copy": the page to the printer, and the whole bank to the printer or to a file.
#include "state.hpp"

namespace plumwick {

// Prints what the screen shows, rows 1 to 23, on LPT1. On a printer failure shows the
// printer notice and waits for a key. Returns to the answered page's wait either way.
void pageCopy(PlumwickState& s);

// Asks "printer or file" and lists the whole bank there. Returns to the final page's wait
// (which redraws its buttons), or ends the program when the answer is "q".
void bankListing(PlumwickState& s);

}  // namespace plumwick
