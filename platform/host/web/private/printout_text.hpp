#pragma once
// The printer's bytes as the page's printout panel shows them.
#include <string>
#include <string_view>

namespace pc {

// Code page 437 as UTF-8, each line ended by a line feed alone, a form feed a page break (an
// empty line), other control codes left out.
std::string printoutText(std::string_view bytes);

}  // namespace pc
