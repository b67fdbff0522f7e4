#pragma once
// Snarlgate's static pages as stored in golden/ (the intro, the riddle's pages, the finish
// page), and the checks of a screen against them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "golden_pages.hpp"
#include "quiz_run.hpp"

namespace snarltest {

inline golden::PixelPage asGoldenPage(const Screen& screen) {
    golden::PixelPage page;
    page.indexes = screen.idx;
    page.palette = screen.pal;
    return page;
}

inline std::filesystem::path goldenFile(std::string_view name) {
    return std::filesystem::path(PCQUIZ_TEST_DATA).parent_path() / "golden" / (std::string(name) + ".txt");
}

// The check that owns golden `name`: indexes and palette, or, with PCQUIZ_REBASELINE=1, the
// golden rewritten from `seen`.
inline ::testing::AssertionResult matchesGolden(const Screen& seen, std::string_view name) {
    return golden::matchesPixels(asGoldenPage(seen), goldenFile(name));
}

// Any other test's comparison with golden `name`; it never rewrites it.
inline ::testing::AssertionResult sameAsGolden(const Screen& seen, std::string_view name) {
    const std::string differences = golden::pixelDifferences(golden::loadPixels(goldenFile(name)), asGoldenPage(seen));
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs from golden page " << goldenFile(name).string() << ": "
                                         << differences;
}

// The name of riddle text page 1-14's golden.
inline std::string riddlePageGolden(int page) {
    return std::string(page < 10 ? "riddle_page_0" : "riddle_page_") + std::to_string(page);
}

}  // namespace snarltest
