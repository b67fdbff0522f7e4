#pragma once
// Text from outside the program (an argument, a path, a file or folder name, a print queue's
// name or what the print spool says) as a line on standard error may show it: a name must
// not be able to retitle, clear or reprogram the user's terminal.
#include <string>
#include <string_view>

namespace pc {

// `text` with control characters (C0, DEL, C1) and bytes that are no UTF-8 as \xNN, a
// backslash as \\, the rest (the characters of the user's language included) as it is.
std::string shownArgument(std::string_view text);

}  // namespace pc
