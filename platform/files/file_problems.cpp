/*
 * Turns problems known only by byte offset into lines of the form name:line:column: what, sorted
 * by where they stand in the bytes.
 */
#include "platform/file_problems.hpp"

#include <algorithm>

#include "platform/player_text.hpp"

namespace pc {

std::string problemLines(std::string_view name, std::string_view bytes, std::vector<FileProblem> problems) {
    // Stable, so problems at the same offset keep the order in which they were added.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const FileProblem& a, const FileProblem& b) { return a.at < b.at; });
    const TextEncoding encoding = encodingOf(bytes);
    std::string lines;
    for (const FileProblem& problem : problems) {
        const TextPlace place = placeOf(bytes, problem.at, encoding);
        lines += std::string(name) + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " +
                 problem.what + "\n";
    }
    return lines;
}

}  // namespace pc
