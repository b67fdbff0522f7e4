#pragma once
// The click cycle every page waits in.
#include <initializer_list>

namespace plumwick {

struct PlumwickState;

// Polls the left mouse button until a press lands on one of `liveButtons` (indexes into
// buttonTable, tested in the order given; the first hit wins). That button is drawn pressed
// and commandLetter gets its letter. Meanwhile each release raises the button last drawn
// pressed again. Never times out.
void waitForCommand(PlumwickState& s, std::initializer_list<int> liveButtons);

}  // namespace plumwick
