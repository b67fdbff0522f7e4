#pragma once
// The gradient backgrounds: palette entries 96-255 redefined as a ramp, and vertical stripes
// whose index grows from both side edges to the middle of the screen.
namespace snarlgate {

struct SnarlgateState;

// Paints background theme 1-8 over the whole screen. Each palette entry is set before its
// two columns are drawn, so the old page is wiped from the edges inwards; the text drawn on it
// leaves the console's page guide.
void paintBackground(SnarlgateState& s, int theme);

}  // namespace snarlgate
