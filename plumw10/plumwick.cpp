#include "plumwick.hpp"

namespace plumwick {

void run(pc::Console& console) {
    console.text.setColour(0, 7);
    console.text.clear();
    console.keyboard.waitKey();
}

}  // namespace plumwick
