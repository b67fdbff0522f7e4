// Line input after a prompt, through the headless host's keystrokes.
#include <gtest/gtest.h>

#include <sstream>

#include "headless_runs.hpp"
#include "platform/console.hpp"

namespace {

namespace fs = std::filesystem;

struct Result {
    std::vector<std::string> lines;
    std::vector<std::string> screenRows;
};

// Reads `count` lines at row 23, column 13, then ends the program.
Result typeAt(const std::string& script, int maxChars = 255, int count = 1) {
    support::ProgramRun run;
    Result result;
    support::runLaunched(run, script, [&](pc::Console& c) {
        c.text.locate(23, 13);
        while (static_cast<int>(result.lines.size()) < count)
            result.lines.push_back(c.inputLine("   Jump to which question number", {.maxChars = maxChars}));
        c.end();
    });
    std::istringstream in(run.file("final.txt"));
    for (std::string row; std::getline(in, row);) result.screenRows.push_back(row);
    return result;
}

TEST(LineInput, EchoesAfterThePromptAndDropsBlanksAroundTheText) {
    // Each key read is an input query that carries out one more script line: idle lets the
    // typed keys be read before the script runs out.
    Result r = typeAt("type   12 \nkey Enter\nidle 6\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "12");
    EXPECT_EQ(r.screenRows[22].substr(12, 40), "   Jump to which question number?   12  ");
}

TEST(LineInput, BackspaceTakesBackTheLastCharacter) {
    Result r = typeAt("type 47\nkey Backspace\nkey Backspace\nkey Backspace\ntype 5\nkey Enter\nidle 2\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "5");
}

TEST(LineInput, ALineWithACommaIsAnsweredWithRedoFromStartAndThePromptAgain) {
    Result r = typeAt("type 1,2\nkey Enter\nidle 3\ntype 3\nkey Enter\nidle 1\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "3");
    // The line breaks on row 24 scroll the rows up: the rejected line is now on row 21.
    EXPECT_EQ(r.screenRows[20].substr(12, 37), "   Jump to which question number? 1,2");
    EXPECT_EQ(r.screenRows[21].substr(0, 16), "Redo from start ") << "on a line of its own";
    EXPECT_EQ(r.screenRows[22].substr(0, 37), "   Jump to which question number? 3  ") << "the prompt again";
}

TEST(LineInput, StopsTakingCharactersAtItsLimit) {
    Result r = typeAt("type 123456\nkey Enter\nidle 6\n", 4);
    ASSERT_GE(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "1234");
}

TEST(LineInput, AnEmptyLineIsEmpty) {
    Result r = typeAt("key Enter\nkey Space\nkey Enter\n", 255, 2);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"", ""}));
}

}  // namespace

// --- the echo, key by key, on the screens themselves ---

namespace echo {

constexpr char enter = '\r';
constexpr char backspace = '\b';

bool takesSeven(std::string_view line) { return line == "7"; }

struct EchoCase {
    const char* name;
    int row, column;   // where the prompt starts
    int promptLength;  // the prompt: as many dots, then "? "
    pc::LineInputOptions options;
    std::string keys;
    std::vector<std::string> taken;  // the lines press() gives back, in turn
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

std::string dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

// The screen of a case before the prompt: every cell 'x', so that any cell the echo touches
// and should not shows.
pc::TextScreen filledScreen() {
    pc::TextScreen screen;
    for (int row = 1; row <= pc::TextScreen::rows; ++row)
        for (int column = 1; column <= pc::TextScreen::columns; ++column) screen.setCell(row, column, {'x', 0x07});
    return screen;
}

// Where the k-th typed character of a line stands when the echo neither scrolls nor is cut.
std::pair<int, int> cellAfter(int row, int column, int k) {
    const int at = column - 1 + k;
    return {row + at / pc::TextScreen::columns, at % pc::TextScreen::columns + 1};
}

class LineEcho : public ::testing::TestWithParam<EchoCase> {};

// After every key the screen shows the prompt and exactly the characters taken so far; each
// cell the echo has used beyond them is blank again, and no other cell has changed.
TEST_P(LineEcho, ShowsExactlyTheLineTakenAfterEveryKey) {
    const EchoCase& c = GetParam();
    pc::TextScreen screen = filledScreen();
    screen.locate(c.row, c.column);
    pc::LineInput<pc::TextScreen> input(screen, dots(c.promptLength), c.options);
    const auto [typedRow, typedColumn] = cellAfter(c.row, c.column, c.promptLength + 2);
    std::vector<std::string> taken;
    int widest = 0;  // the most characters the line has held at once since it was asked
    for (char key : c.keys) {
        if (auto line = input.press(static_cast<std::uint8_t>(key))) taken.push_back(*line);
        const bool lineEnded = key == enter;
        if (input.done() && c.options.lastColumn == 0) break;  // the cursor moved on
        widest = std::max(widest, static_cast<int>(input.typed().size()));
        pc::TextScreen expected = filledScreen();
        expected.locate(c.row, c.column);
        expected.write(dots(c.promptLength) + "? ");
        expected.write(input.typed());
        for (int k = static_cast<int>(input.typed().size()); k < widest; ++k) {
            const auto [row, column] = cellAfter(typedRow, typedColumn, k);
            expected.setCell(row, column, {' ', 0x07});
        }
        for (int row = 1; row <= pc::TextScreen::rows; ++row)
            for (int column = 1; column <= pc::TextScreen::columns; ++column)
                ASSERT_EQ(screen.charAt(row, column), expected.charAt(row, column))
                    << "row " << row << ", column " << column << " after " << int(key) << ", typed \"" << input.typed()
                    << '"';
        // The cursor stands where the next character goes, or waits on column 80 after one there.
        if (!(lineEnded && c.options.lastColumn == 0)) {
            const auto [row, column] = cellAfter(typedRow, typedColumn, static_cast<int>(input.typed().size()));
            if (screen.wrapPending()) {
                EXPECT_EQ(column, 1);
                EXPECT_EQ(screen.cursorRow(), row - 1);
                EXPECT_EQ(screen.cursorColumn(), pc::TextScreen::columns);
            } else {
                EXPECT_EQ(screen.cursorRow(), row);
                EXPECT_EQ(screen.cursorColumn(), column);
            }
        }
    }
    EXPECT_EQ(taken, c.taken);
}

const pc::LineInputOptions runOn{};
const pc::LineInputOptions jumpField{
    .maxChars = 4, .lastColumn = 50, .commaLine = pc::CommaLine::refused, .skipLeadingBlanks = true};
const pc::LineInputOptions toColumn80{.lastColumn = 80, .commaLine = pc::CommaLine::refused};
const pc::LineInputOptions anyLineTo79{.lastColumn = 79, .commaLine = pc::CommaLine::taken};

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEcho,
    ::testing::Values(
        // A character typed into column 80 leaves the cursor waiting on it: Backspace takes
        // that one, not the one in column 79.
        EchoCase{"BackspaceRightAfterColumn80", 5, 1, 76, runOn, "ab\b\b\bab\bc\r", {"ac"}},
        // Back over the row end: the character in column 1, then the one in column 80.
        EchoCase{"BackspaceBackOverTheRowEnd", 5, 1, 76, runOn, "abc\b\bxy\r", {"axy"}},
        EchoCase{"BackspaceOnAnEmptyLine", 5, 1, 10, runOn, "\b\ba\b\b\r", {""}},
        EchoCase{"ControlCodesAreIgnored", 5, 1, 10, runOn, "a\x1b\t\x01z\r", {"az"}},
        // The jump's field: four characters, blanks before the number not even echoed.
        EchoCase{"FieldStopsAtItsLimit", 23, 13, 32, jumpField, "123456\b9\r", {"1239"}},
        EchoCase{"LeadingBlanksNeitherEchoedNorTaken", 23, 13, 32, jumpField, "   12\r", {"12"}},
        EchoCase{"BlanksAfterTheFirstCharacterCount", 23, 13, 32, jumpField, " 1 2345\r", {"1 23"}},
        EchoCase{"LeadingBlanksSkippedAgainAfterBackspace", 23, 13, 32, jumpField, "1\b  7\r", {"7"}},
        // A comma line is blanked and read again in place, with nothing written below it.
        EchoCase{"CommaLineRefusedInPlace", 23, 13, 32, jumpField, "1,5\r,\r5\r", {"5"}},
        EchoCase{"CommaLineRefusedAfterBackspace", 23, 13, 32, jumpField, "1,55\b\r12\r", {"12"}},
        // A field that runs to column 80: the last character waits there, Enter moves nothing.
        EchoCase{"FieldToColumn80", 24, 1, 74, toColumn80, "abcdef\b\bz\r", {"abz"}},
        EchoCase{"FieldToColumn80RefusesACommaLine", 24, 1, 74, toColumn80, "ab,d\rq\r", {"q"}},
        // A line taken ends the input: keys after it change nothing.
        EchoCase{"NothingAfterTheLineTaken", 10, 1, 5, jumpField, "12\r34\b\r", {"12"}},
        // The final page's prompts: any line, commas too, up to column 79.
        EchoCase{"AnyLineUpToColumn79", 23, 1, 35, anyLineTo79, std::string(60, 'k') + "\r", {std::string(42, 'k')}},
        EchoCase{"CommasTaken", 23, 47, 12, anyLineTo79, "1,5\r", {"1,5"}},
        // A prompt that leaves no room in its field takes nothing.
        EchoCase{"NoRoomLeft", 23, 1, 78, anyLineTo79, "abc\r", {""}}),
    [](const ::testing::TestParamInfo<EchoCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LineEcho, ALineTheCallerRefusesIsBlankedAndReadAgainInPlace) {
    pc::TextScreen screen = filledScreen();
    screen.locate(10, 20);
    pc::LineInput<pc::TextScreen> input(screen, "n", {.maxChars = 3, .takes = takesSeven});
    std::optional<std::string> line;
    for (char key : std::string("123\r") + enter + "7" + enter) line = input.press(static_cast<std::uint8_t>(key));
    EXPECT_EQ(line, "7");
    EXPECT_EQ(screen.charAt(10, 20), 'n');
    EXPECT_EQ(screen.charAt(10, 23), '7');
    EXPECT_EQ(screen.charAt(10, 24), ' ');
    EXPECT_EQ(screen.charAt(10, 25), ' ');
    EXPECT_EQ(screen.charAt(10, 26), 'x');
    EXPECT_EQ(screen.charAt(11, 1), 'x') << "a refused line writes nothing below it";
    // The caller's refusal keeps the echo on the row: the field runs to its end.
    screen.locate(12, 1);
    pc::LineInput<pc::TextScreen> wide(screen, dots(70), {.takes = takesSeven});
    EXPECT_EQ(wide.room(), 8) << "columns 73 to 80";
}

// Backspace after the echo has scrolled the screen takes back the cells where the characters
// went with the scroll; row 25 never scrolls, so what stands there stays put.
TEST(LineEcho, BackspaceFollowsTheCharactersUpWhenTheEchoScrolled) {
    for (int promptRow : {24, 25}) {
        SCOPED_TRACE(promptRow);
        pc::TextScreen screen = filledScreen();
        screen.locate(promptRow, 1);
        pc::LineInput<pc::TextScreen> input(screen, dots(76), {});  // typing starts at column 79
        for (char key : std::string("abc")) input.press(static_cast<std::uint8_t>(key));
        // "a" and "b" stood in columns 79 and 80; "c" went on to column 1 of a new row 24.
        const int abRow = promptRow == 24 ? 23 : 25;
        EXPECT_EQ(screen.charAt(abRow, 79), 'a');
        EXPECT_EQ(screen.charAt(abRow, 80), 'b');
        EXPECT_EQ(screen.charAt(24, 1), 'c');
        input.press(backspace);
        input.press(backspace);
        EXPECT_EQ(screen.charAt(24, 1), ' ');
        EXPECT_EQ(screen.charAt(abRow, 80), ' ');
        EXPECT_EQ(screen.charAt(abRow, 79), 'a');
        input.press('z');
        EXPECT_EQ(screen.charAt(abRow, 80), 'z');
        EXPECT_EQ(input.press(enter), "az");
    }
}

TEST(LineEcho, ARedoFromStartLineGoesBelowTheLineAndThePromptAfterIt) {
    pc::TextScreen screen = filledScreen();
    screen.locate(3, 1);
    pc::LineInput<pc::TextScreen> input(screen, "q", {});
    for (char key : std::string("1,2\r")) EXPECT_EQ(input.press(static_cast<std::uint8_t>(key)), std::nullopt);
    EXPECT_EQ(screen.charAt(4, 1), 'R');
    EXPECT_EQ(screen.charAt(5, 1), 'q');
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 4);
}

// On the graphics screen's 40 columns: a field to the last column, Backspace on it.
TEST(LineEcho, TheGraphicsScreensFieldEndsAtColumn40) {
    pc::GraphicsScreen screen;
    screen.locate(17, 28);
    pc::LineInput<pc::GraphicsScreen> input(
        screen, "Jump to", {.lastColumn = 40, .commaLine = pc::CommaLine::refused, .skipLeadingBlanks = true});
    EXPECT_EQ(input.room(), 4);
    for (char key : std::string("  123456\b9")) input.press(static_cast<std::uint8_t>(key));
    EXPECT_EQ(input.typed(), "1239");
    pc::GraphicsScreen expected;
    expected.locate(17, 28);
    expected.write("Jump to? 1239");
    EXPECT_TRUE(screen.pixels() == expected.pixels());
    EXPECT_EQ(input.press(enter), "1239");
    EXPECT_EQ(screen.cursorRow(), 17) << "Enter moves nothing in a field";
}

}  // namespace echo
