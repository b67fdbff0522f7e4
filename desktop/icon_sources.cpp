#include "icon_sources.hpp"

namespace desktop {

// Plumwick: option button "a" of its first question page. Snarlgate: the tick its
// first question draws for a right answer, on that page's gradient.
const std::array<IconSource, 2> iconSources{{
    {"plumw10", "click 16 160\nidle 1\n", 25, 32, 48},
    {"snarlgt", "move 40 180\ndown left\nup left\nmove 20 52\ndown left\nidle 1\nup left\nidle 1\n", 80, 98, 56},
}};

}  // namespace desktop
