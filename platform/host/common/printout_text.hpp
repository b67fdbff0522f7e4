#pragma once
// The printer's bytes as text to read: what the page's printout panel shows, and what a run
// with no printer to print on writes to its printout file.
#include <string>
#include <string_view>

namespace pc {

// Code page 437 as UTF-8, each line ended by a line feed alone, a form feed a page break (an
// empty line), other control codes left out.
std::string printoutText(std::string_view bytes);

}  // namespace pc
