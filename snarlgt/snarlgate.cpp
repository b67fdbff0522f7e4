#include "snarlgate.hpp"

namespace snarlgate {

void run(pc::Console& console) {
    console.setMode(pc::DisplayMode::graphics320x200);
    console.keyboard.waitKey();
}

}  // namespace snarlgate
