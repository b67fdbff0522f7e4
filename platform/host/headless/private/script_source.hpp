#pragma once
// Where a headless script comes from: a file, or standard input for "-".
#include <optional>
#include <string>

namespace pc::script {

// The whole text of the script at `source` ("-": standard input, read to its end). None when
// it cannot be read, with the reason in `why` ("is a folder", "standard input is closed",
// "longer than 256 MiB", the system's words for the rest). An empty input is an empty script, not an error.
std::optional<std::string> readSource(const std::string& source, std::string& why);

}  // namespace pc::script
