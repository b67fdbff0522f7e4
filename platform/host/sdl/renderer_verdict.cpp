/*
 * Judges the probe's answer and keeps the verdict as one line of text between runs. The probe's
 * string is cleaned and searched for a software rasteriser's name, and the result is written as a
 * word, a space and the name. Reading takes that line apart again and works out its age from the
 * file's own time, so no date is stored in it.
 */
#include "private/renderer_verdict.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "private/state_file.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view openglWord = "opengl";
constexpr std::string_view softwareWord = "software";
// Mesa's software rasterisers, as their GL renderer strings name them.
constexpr std::array<std::string_view, 3> softwareRasterisers{"llvmpipe", "softpipe", "swrast"};
// A GL renderer string is a short name; a longer line is not one this program wrote.
constexpr std::size_t longestLine = 512;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The string on one line of printable characters, trimmed: it is written back as a line.
std::string oneLine(std::string_view text) {
    std::string line;
    // At most 256 characters are kept, so the longest line written, "software" and a space before
    // them, is 265 and passes the reader's limit of 512. A newline inside the name becomes a
    // space, as it would otherwise cut the line short.
    for (const char c : text.substr(0, longestLine / 2)) line += std::isprint(static_cast<unsigned char>(c)) ? c : ' ';
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

RendererVerdict verdictOnProbe(std::optional<std::string_view> glRenderer) {
    const std::string name = glRenderer ? oneLine(*glRenderer) : std::string();
    // No answer and a blank one both count as software; only the reason kept differs.
    if (name.empty())
        return {false, glRenderer ? "(the OpenGL probe named no renderer)" : "(no OpenGL renderer found)"};
    const std::string lower = lowerCase(name);
    const bool rasteriser = std::any_of(softwareRasterisers.begin(), softwareRasterisers.end(),
                                        [&lower](std::string_view r) { return lower.find(r) != std::string::npos; });
    return {!rasteriser, name};
}

std::optional<fs::path> rendererVerdictFile(const std::string& title) { return stateFile(title, "renderer"); }

std::optional<RememberedVerdict> readRendererVerdict(const fs::path& file, fs::file_time_type now,
                                                     std::string* ignored) {
    std::optional<SmallFile> read = readStateFile(file, ignored);
    if (!read) return std::nullopt;
    // The file's time is brought to the clock of `now`, so that the two can be subtracted below.
    const fs::file_time_type written = std::chrono::file_clock::from_sys(read->written);
    std::istringstream in(std::move(read->text));
    std::string line;
    if (!std::getline(in, line) || line.size() > longestLine) return std::nullopt;
    // Only the first space divides the line, so a name with spaces comes back unbroken. With no
    // space the whole line is the word and the name stays empty.
    const std::size_t space = line.find(' ');
    const std::string_view word = std::string_view(line).substr(0, space);
    if (word != openglWord && word != softwareWord) return std::nullopt;
    RememberedVerdict remembered;
    remembered.verdict.opengl = word == openglWord;
    remembered.verdict.glRenderer = space == std::string::npos ? std::string() : line.substr(space + 1);
    // A time up to a day ahead is still taken as fresh; past that, or after 168 hours, the verdict
    // is returned but marked stale.
    remembered.stale = now - written > verdictLifetime || written - now > std::chrono::hours(24);
    return remembered;
}

bool writeRendererVerdict(const fs::path& file, const RendererVerdict& verdict) {
    std::ostringstream line;
    line << (verdict.opengl ? openglWord : softwareWord) << ' ' << oneLine(verdict.glRenderer) << '\n';
    return writeStateFile(file, line.str());
}

}  // namespace pc
