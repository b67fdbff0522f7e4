// The golden pages themselves: every character, attribute, index and palette value survives
// the file; a page that differs is reported by row, column or pixel, expected against got; a
// rebaseline writes the file and keeps the golden's own cells under what the test lays over
// it, and one of the missing goldens only writes those; a missing or spoilt golden fails with
// what to do, never a crash.
#include "golden_pages.hpp"

#include <gtest/gtest-spi.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace golden {
namespace {

// Every character and attribute once, and a few words.
TextPage everyCode() {
    TextPage page;
    for (int code = 0; code < 256; ++code) {
        // Codes fill rows 1 to 4 in order and attributes run the other way: code 0 is at row 1,
        // column 1 in FF, code 255 at row 4, column 16 in 00.
        support::Cell& cell = page.at(1 + code / 80, 1 + code % 80);
        cell.ch = static_cast<std::uint8_t>(code);
        cell.attr = static_cast<std::uint8_t>(255 - code);
    }
    // Letter i lies at column 6 + i of row 5, so the 'o' of "those", letter 12, is at column 18.
    // Tests below depend on this wording and start column.
    const std::string words = "Fed up of those quizzes";
    for (std::size_t i = 0; i < words.size(); ++i)
        page.at(5, 6 + static_cast<int>(i)) = {static_cast<std::uint8_t>(words[i]), 0x78};
    return page;
}

// Every index once a row, and a palette using the whole 0-63 range.
PixelPage everyIndex() {
    PixelPage page;
    // A row of 320 pixels is longer than the 256 indexes, so each row holds them all, shifted by
    // one from the row above. The cast wraps the sum: x 319 and y 199 give 518, stored as 6.
    for (int y = 0; y < PixelPage::height_px; ++y)
        for (int x = 0; x < PixelPage::width_px; ++x)
            page.idx[static_cast<std::size_t>(y * PixelPage::width_px + x)] = static_cast<std::uint8_t>(x + y);
    // Entry 100 becomes (36, 27, 25): 100 % 64, 63 less that, and 100 / 4.
    for (int entry = 0; entry < 256; ++entry)
        page.pal[static_cast<std::size_t>(entry)] = {static_cast<std::uint8_t>(entry % 64),
                                                     static_cast<std::uint8_t>(63 - entry % 64),
                                                     static_cast<std::uint8_t>(entry / 4)};
    return page;
}

class GoldenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous runs apart, the test name the tests of one run. An id
        // can come round again, so a leftover folder is removed first.
        folder = fs::temp_directory_path() / ("golden-pages-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A run started with the switch set would have the checks write and pass where these tests
        // expect a failure.
        unsetenv("PCQUIZ_REBASELINE");
    }
    void TearDown() override {
        // The environment belongs to the whole process, and a test may leave through an ASSERT
        // with the switch still set, so it is cleared here for the next one.
        unsetenv("PCQUIZ_REBASELINE");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // check opens it.
    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(GoldenFiles, EveryCodeAttributeIndexAndPaletteValueComesBackFromTheFile) {
    std::string why;
    const std::string text = formatText(everyCode(), "every_code");
    const auto page = parseText(text, why);
    // A failed parse gives no page, so the test must stop before dereferencing it.
    ASSERT_TRUE(page) << why;
    EXPECT_TRUE(*page == everyCode()) << textDifferences(everyCode(), *page);
    EXPECT_NE(text.find("|     Fed up of those quizzes"), std::string::npos) << "the text reads as text:\n" << text;

    const auto pixels = parsePixels(formatPixels(everyIndex(), "every_index"), why);
    ASSERT_TRUE(pixels) << why;
    EXPECT_TRUE(*pixels == everyIndex()) << pixelDifferences(everyIndex(), *pixels);
}

TEST_F(GoldenFiles, ADifferentTextPageNamesTheRowAndTheCellsExpectedAgainstGot) {
    const fs::path file = folder / "opening.txt";
    write(file, formatText(everyCode(), "opening"));
    TextPage seen = everyCode();
    seen.at(5, 18) = {'a', 0x78};  // "those" becomes "thase"
    // Only the attribute changes: the cell must count as different although its row reads the same
    // as text.
    seen.at(25, 80).attr = 0x07;
    const ::testing::AssertionResult result = matchesText(seen, file);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // The vector holds strings, not pointers, because file.string() is a temporary; the vector
    // itself lives until the loop ends.
    for (const std::string& part : std::vector<std::string>{
             "2 cells differ in 2 rows", "  row 5\n    expected |     Fed up of those quizzes",
             "    got      |     Fed up of thase quizzes", "row 5, column 18: expected 'o' in 78, got 'a' in 78",
             "row 25, column 80: expected ' ' in 00, got ' ' in 07", file.string()})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in:\n" << message;
}

TEST_F(GoldenFiles, ADifferentPixelPageNamesThePixelsAndPaletteEntriesExpectedAgainstGot) {
    const fs::path file = folder / "intro.txt";
    write(file, formatPixels(everyIndex(), "intro"));
    PixelPage seen = everyIndex();
    // Pixel (12, 34) is at 34 * 320 + 12 = 10892 and was stored as 12 + 34 = 46. With one pixel
    // changed, the reported range closes to that point.
    seen.idx[34 * 320 + 12] = 96;
    seen.pal[100].green = 25;
    const ::testing::AssertionResult result = matchesPixels(seen, file);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const char* part : {"1 pixel differs, all within x 12-12, y 34-34", "(12, 34): expected 46, got 96",
                             "entry 100: expected (36, 27, 25), got (36, 25, 25)"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in:\n" << message;
}

TEST_F(GoldenFiles, ARebaselineWritesTheGoldenAndKeepsItsOwnCellsUnderTheOverlay) {
    const fs::path file = folder / "golden" / "frame.txt";
    setenv("PCQUIZ_REBASELINE", "1", 1);
    const TextPage first = everyCode();
    EXPECT_TRUE(matchesText(first, file));
    // The first line has to carry the file's name without its extension, here "frame".
    EXPECT_EQ(read(file), formatText(first, "frame")) << "written where there was none, folder and all";

    // The page changes and the pointer stands on it: the page is taken, the pointer is not.
    TextPage page = everyCode();
    page.at(5, 6).ch = 'f';
    TextPage seen = page;
    // One function both draws the pointer on the screen seen and tells the check which cell is not
    // the page's. If the two covered different cells, the pointer would end up in the golden.
    const auto pointer = [](TextPage& p) { p.at(5, 7) = {64, 0x7F}; };
    pointer(seen);
    EXPECT_TRUE(matchesText(seen, file, pointer));
    std::string why;
    const auto written = parseText(read(file), why);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(written->at(5, 6).ch, 'f');
    EXPECT_TRUE(written->at(5, 7) == first.at(5, 7)) << "the cell under the pointer is the golden's";
    EXPECT_TRUE(fs::is_regular_file(file));
    // The folder may hold frame.txt alone, so anything the check writes on the way has to be gone
    // when it returns.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1)
        << "no temporary is left beside it";

    unsetenv("PCQUIZ_REBASELINE");
    EXPECT_TRUE(matchesText(seen, file, pointer)) << "the rewritten golden with the pointer on it is what was seen";

    setenv("PCQUIZ_REBASELINE", "1", 1);
    EXPECT_TRUE(matchesPixels(everyIndex(), folder / "golden" / "intro.txt"));
    ASSERT_TRUE(parsePixels(read(folder / "golden" / "intro.txt"), why)) << why;
}

TEST_F(GoldenFiles, ARebaselineOfTheMissingWritesOnlyThoseAndComparesWithTheGoldensThatAreThere) {
    const fs::path storedText = folder / "opening.txt", storedPixels = folder / "intro.txt",
                   spoilt = folder / "spoilt.txt";
    write(storedText, formatText(everyCode(), "opening"));
    write(storedPixels, formatPixels(everyIndex(), "intro"));
    write(spoilt, "hello\n");
    TextPage changed = everyCode();
    changed.at(5, 18) = {'a', 0x78};
    PixelPage changedPixels = everyIndex();
    changedPixels.idx[34 * 320 + 12] = 96;
    const auto pointer = [](TextPage& p) { p.at(5, 7) = {64, 0x7F}; };

    setenv("PCQUIZ_REBASELINE", "missing", 1);
    EXPECT_EQ(rebaselineMode(), Rebaseline::missing);
    // The goldens that are there are compared with, and stay as they were.
    const ::testing::AssertionResult text = matchesText(changed, storedText, pointer);
    // The screen carries no pointer while the overlay draws one on the golden, so column 7 differs
    // as well; only column 18 is looked for.
    EXPECT_FALSE(text);
    EXPECT_NE(std::string(text.message()).find("row 5, column 18: expected 'o' in 78, got 'a' in 78"),
              std::string::npos)
        << text.message();
    EXPECT_TRUE(matchesText(everyCode(), storedText)) << "a golden that is there and the same passes";
    EXPECT_FALSE(matchesPixels(changedPixels, storedPixels));
    EXPECT_FALSE(matchesText(everyCode(), spoilt)) << "a spoilt golden is no missing one";
    // Whole files are compared, so a rewrite by any check above would show, whether that check
    // passed or failed.
    EXPECT_EQ(read(storedText), formatText(everyCode(), "opening"));
    EXPECT_EQ(read(storedPixels), formatPixels(everyIndex(), "intro"));
    EXPECT_EQ(read(spoilt), "hello\n");

    // Those that are not there are written from what is seen, folder and all, and pass.
    const fs::path newText = folder / "golden" / "frame.txt", newPixels = folder / "golden" / "finish.txt";
    TextPage seen = changed;
    pointer(seen);
    EXPECT_TRUE(matchesText(seen, newText, pointer));
    EXPECT_EQ(read(newText), formatText(seen, "frame")) << "a new golden holds what the overlay covered as seen";
    EXPECT_TRUE(matchesPixels(changedPixels, newPixels));
    EXPECT_EQ(read(newPixels), formatPixels(changedPixels, "finish"));
    // The call that wrote the file now compares with it. The overlay puts the pointer on a golden
    // that already has it, which changes nothing.
    EXPECT_TRUE(matchesText(seen, newText, pointer)) << "once written it is compared with";
    EXPECT_FALSE(matchesText(everyCode(), newText));

    // Any other value is no rebaseline at all.
    for (const char* value : {"0", "yes", "missing "}) {
        // The value must match exactly: "missing " with its trailing space counts as off. The mode
        // has to be read from the environment at each call, since this one test goes through all
        // three.
        setenv("PCQUIZ_REBASELINE", value, 1);
        EXPECT_EQ(rebaselineMode(), Rebaseline::off) << value;
        EXPECT_FALSE(matchesText(everyCode(), folder / "other.txt")) << value;
        EXPECT_FALSE(fs::exists(folder / "other.txt")) << value;
    }
    setenv("PCQUIZ_REBASELINE", "1", 1);
    EXPECT_EQ(rebaselineMode(), Rebaseline::every);
}

TEST_F(GoldenFiles, AMissingOrSpoiltGoldenFailsWithWhatToDo) {
    const fs::path missing = folder / "none.txt";
    const ::testing::AssertionResult result = matchesText(everyCode(), missing);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(missing.string() + " is missing"), std::string::npos)
        << result.message();
    EXPECT_NE(std::string(result.message()).find("PCQUIZ_REBASELINE=missing writes it"), std::string::npos)
        << result.message();
    EXPECT_FALSE(fs::exists(missing)) << "a check never writes without the switch";

    // Loading for a test to build on fails the test and gives a blank page to go on with.
    TextPage blank;
    // The macro passes only on exactly one non-fatal failure whose message holds the text, so
    // loadText has to report once and then return.
    EXPECT_NONFATAL_FAILURE(blank = loadText(missing), "is missing");
    EXPECT_TRUE(blank == TextPage{});
    EXPECT_NONFATAL_FAILURE(loadPixels(missing), "is missing");

    // Each kind of damage is named with its line.
    const std::string text = formatText(everyCode(), "spoilt");
    struct Damage {
        const char* what;
        std::string file;
        const char* why;
    };
    std::string shortRow = text, badHex = text, cut = text.substr(0, text.find("attributes"));
    shortRow.replace(shortRow.find("Fed up"), 7, "Fed u");
    // Searching back from size - 2 skips the newline that ends the file and finds the one before
    // the last line. That line is attribute row 25: two heading lines, 25 text rows, the
    // attributes heading and 25 rows make 53.
    badHex.replace(badHex.rfind('\n', badHex.size() - 2) + 1, 2, "G0");
    const Damage damages[] = {
        {"a row cut short", shortRow, "line 7: expected 80 characters between bars"},
        {"not hex", badHex, "line 53: column 1 is not two hex digits"},
        {"no attributes", cut, "the file ends before \"attributes\""},
        {"not a golden", "hello\n", "line 1: expected a line starting \"golden page: \""},
    };
    for (const Damage& d : damages) {
        const fs::path file = folder / "spoilt.txt";
        write(file, d.file);
        const ::testing::AssertionResult spoilt = matchesText(everyCode(), file);
        EXPECT_FALSE(spoilt) << d.what;
        EXPECT_NE(std::string(spoilt.message()).find(d.why), std::string::npos) << d.what << ": " << spoilt.message();
    }
    std::string why;
    EXPECT_FALSE(parsePixels("golden page: x\npalette\n  0: 0 0 64\n", why));
    EXPECT_EQ(why, "line 3: expected \"0: red green blue\", each 0-63");
}

}  // namespace
}  // namespace golden
