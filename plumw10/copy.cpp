#include "copy.hpp"

namespace plumwick {

// Printing comes with its own change; until then "copy" does nothing.
void pageCopy(PlumwickState&) {}
void bankListing(PlumwickState&) {}

}  // namespace plumwick
