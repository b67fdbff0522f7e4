#pragma once
// Golden pages: the stored screens of static pages, which the page tests compare with what a
// run shows, in a plain text file a person can read and a diff can show. One file a page, with
// the layers of its screen mode as sections: text and attributes for the 80 x 25 text screen,
// palette and indexes for the 320 x 200 graphics screen.
//
// With PCQUIZ_REBASELINE=1 in the environment a check writes its golden from the screen seen
// instead of comparing, and passes; the changed files are then reviewed in the diff. With
// PCQUIZ_REBASELINE=missing a check writes only a golden that is not there yet and compares
// with every one that is, so that adding a page cannot rewrite the pages already stored. Only
// the check that owns a golden writes it; other tests load it to build on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_dumps.hpp"

namespace golden {

namespace fs = std::filesystem;

// The pages are the screens the runs are read back as: a text page is a `TextDump` (code
// page 437 characters and their attribute bytes), a graphics page an `IndexDump` (palette
// indexes and the 256 palette entries).
using TextPage = support::TextDump;
using PixelPage = support::IndexDump;

// The file formats. `name` goes into the first line; a parse that fails says why and on which
// line of the file.
std::string formatText(const TextPage& page, std::string_view name);
std::optional<TextPage> parseText(std::string_view file, std::string& why);
std::string formatPixels(const PixelPage& page, std::string_view name);
std::optional<PixelPage> parsePixels(std::string_view file, std::string& why);

// Where two pages differ, for a person: the rows that differ with both versions of their text,
// and the first cells (or pixels and palette entries) by place, expected against got. Empty
// when they are the same.
std::string textDifferences(const TextPage& expected, const TextPage& got);
std::string pixelDifferences(const PixelPage& expected, const PixelPage& got);

// What this run does with the goldens the checks own: compares with them (PCQUIZ_REBASELINE
// unset, or any value but these two), rewrites every one (1), or writes only those that are
// missing and compares with the rest (missing).
enum class Rebaseline { off, every, missing };
Rebaseline rebaselineMode();

// The golden at `file`. A missing or unreadable one fails the test with what to do about it,
// and gives a blank page, so that the test goes on to report what it can.
TextPage loadText(const fs::path& file);
PixelPage loadPixels(const fs::path& file);

// What the test lays over the golden by its own rules before comparing (the pointer where the
// script left it, a button drawn pressed). Those cells are the test's, not the page's: a
// rebaseline keeps the golden's own cells there.
using TextOverlay = std::function<void(TextPage&)>;

// `seen` against the golden at `file` with `overlay` on it; with PCQUIZ_REBASELINE=1, writes
// the golden from `seen` instead, and with PCQUIZ_REBASELINE=missing, when there is no file
// at `file`. A golden written where none was holds whatever the overlay covered as seen: look
// at those cells before committing it.
::testing::AssertionResult matchesText(const TextPage& seen, const fs::path& file, const TextOverlay& overlay = {});
::testing::AssertionResult matchesPixels(const PixelPage& seen, const fs::path& file);

}  // namespace golden
