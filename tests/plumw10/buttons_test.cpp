// The text buttons: both looks cell by cell and colour by colour, the hit test with its
// rounding and inclusive frame, and the pointer requests, on a console of the headless host.
#include "buttons.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "headless/script_player.hpp"
#include "headless_runs.hpp"
#include "state.hpp"

namespace {

using namespace plumwick;
namespace fs = std::filesystem;

// A console whose mouse and keyboard queries all pass quietly, with the quiz's state over it
// and the screen cleared light grey as the quiz keeps it.
class QuizConsole : public ::testing::Test {
protected:
    // The colour is set before the clear because clear fills the screen with the current colour,
    // here black on light grey, attribute 0x70. Tests that write or draw without choosing a
    // background rely on that 7.
    QuizConsole() {
        console.text.setColour(0, 7);
        console.text.clear();
        fillButtonTable(s);
    }

    // A pointer position in units from a text cell.
    static int unitsOfColumn(int column) { return 8 * (column - 1); }
    // Gives the first unit of the cell, an exact multiple of 8, so the rounding in the hit test
    // does not come into play: row 22 gives 168, and 168 / 8 + 1 is 22 again.
    static int unitsOfRow(int row) { return 8 * (row - 1); }

    // The declaration order of these four members matters: the console is built on the host and on
    // a path in the folder, and the state on the console. Members are built in this order and
    // destroyed in reverse, so each one outlives those that use it.
    support::TempFolder folder;
    // The script holds nothing but one long idle, so no scripted key or click gets in the way. The
    // tests work the mouse themselves through hostMove and hostButton.
    pc::ScriptPlayer host{pc::script::parse("idle 1000000\n")};
    pc::Console console{host, pc::ConsoleSettings{folder.path() / "drive_c", true}};
    PlumwickState s{console};
};

// One drawing to check. The column and row are those of the frame's top left corner, and rows and
// colours run in parallel: the digit at a position belongs to the character at the same position.
struct LookCase {
    const char* what;
    // May carry trailing blanks, which do not widen the frame: "copy" with 16 blanks and plain
    // "copy" both expect a frame 10 columns wide.
    std::string label;
    int column, row;
    // Either -1 or 0 in the cases below; with 0 the caption is expected in colour 8 instead of 0,
    // while the frame keeps its colours.
    std::int16_t enabled;
    int background;
    bool pressed;
    std::array<const char*, 3> rows;     // the characters, as UTF-8
    std::array<const char*, 3> colours;  // the foreground of each cell, one hex digit a cell
};

// QuizConsole already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ButtonLooks : public QuizConsole, public ::testing::WithParamInterface<LookCase> {};

// Puts the case's button into the table, draws it by index, then compares each cell of the three
// rows with the expected character and attribute. Cells just outside the frame are probed as well,
// so a drawing that is too wide or too tall fails.
TEST_P(ButtonLooks, AreDrawnCellByCellInTheirColours) {
    const LookCase& c = GetParam();
    // The fixture cleared the screen on light grey, so it is cleared again on the case's own
    // background. Otherwise the cells around a button on blue would still hold 0x70 and not the
    // 0x10 expected of an untouched cell.
    console.text.setColour(0, c.background);
    console.text.clear();
    // The drawing procedures take a table index, not a button, so the slot of "copy" is borrowed
    // for whatever button the case describes. The fixture is rebuilt for each test, so the change
    // does not leak into another.
    Button& button = s.buttonTable[buttonCopy];
    button = {static_cast<std::int16_t>(c.column), static_cast<std::int16_t>(c.row), c.label, c.enabled};
    const pc::TextCell untouched{' ', static_cast<std::uint8_t>(c.background << 4)};

    if (c.pressed) {
        drawButtonPressed(s, buttonCopy);
    } else {
        drawButtonRaised(s, buttonCopy);
    }

    for (int k = 0; k < 3; ++k) {
        // The conversion leaves one byte per screen cell. In UTF-8 a box-drawing character takes
        // three bytes, and the index could no longer serve as a column offset.
        const std::string chars = support::cp437(c.rows[static_cast<std::size_t>(k)]);
        const std::string colours = c.colours[static_cast<std::size_t>(k)];
        // Must stop the test: the loop below takes a colour digit for each character, and a colour
        // row that is too short would make substr or stoi throw.
        ASSERT_EQ(chars.size(), colours.size()) << "the case's row " << k + 1;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const int column = c.column + static_cast<int>(i);
            // Base 16 turns "F" into 15; on background 7 the expected attribute is then 7 << 4 |
            // 15, which is 0x7F.
            const int foreground = std::stoi(colours.substr(i, 1), nullptr, 16);
            EXPECT_EQ(console.text.cellAt(c.row + k, column),
                      (pc::TextCell{static_cast<std::uint8_t>(chars[i]),
                                    static_cast<std::uint8_t>(c.background << 4 | foreground)}))
                << "row " << c.row + k << ", column " << column;
        }
        // Needs a frame that starts at column 2 or later; the leftmost case starts at 3.
        EXPECT_EQ(console.text.cellAt(c.row + k, c.column - 1), untouched) << "left of the frame";
        // The first column past the frame. For "exit" it is 71 + 10 = 81, off the 80-column
        // screen, so that probe is skipped; for "a" it is 3 + 7 = 10.
        const int after = c.column + static_cast<int>(chars.size());
        if (after <= 80) {
            EXPECT_EQ(console.text.cellAt(c.row + k, after), untouched) << "right of the frame";
        }
    }
    // One cell above and one below stand for the whole edge. The cases start at rows 3 to 21, so
    // the probed rows run from 2 to 24 and stay on the screen.
    EXPECT_EQ(console.text.cellAt(c.row - 1, c.column + 2), untouched) << "above the frame";
    EXPECT_EQ(console.text.cellAt(c.row + 3, c.column + 2), untouched) << "below the frame";
    // Later writes that set no colour of their own come out in the colour a draw leaves.
    EXPECT_EQ(console.text.foreground(), c.pressed ? 15 : 8);
    EXPECT_EQ(console.text.background(), c.background);
}

// Twenty characters, of which the trailing 16 are padding; the frame is 4 + 6 = 10 columns wide,
// not 26.
const std::string exitLabel = "exit" + std::string(16, ' ');

// The frame is six columns wider than the trimmed caption: one edge and one run of two blanks on
// either side. Pressing swaps the bright and dark edges and moves the double lines from the right
// and bottom to the left and top.
INSTANTIATE_TEST_SUITE_P(Looks, ButtonLooks,
                         ::testing::Values(LookCase{"raised",
                                                    exitLabel,
                                                    71,
                                                    21,
                                                    -1,
                                                    7,
                                                    false,
                                                    {"┌────────╖", "│  exit  ║", "╘════════╝"},
                                                    {"FFFFFFFFF8", "F000000008", "F888888888"}},
                                           LookCase{"pressed",
                                                    exitLabel,
                                                    71,
                                                    21,
                                                    -1,
                                                    7,
                                                    true,
                                                    {"╔════════╕", "║  exit  │", "╙────────┘"},
                                                    {"888888888F", "800000000F", "8FFFFFFFFF"}},
                                           LookCase{"raisedOneLetter",
                                                    "a",
                                                    3,
                                                    3,
                                                    -1,
                                                    7,
                                                    false,
                                                    {"┌─────╖", "│  a  ║", "╘═════╝"},
                                                    {"FFFFFF8", "F000008", "F888888"}},
                                           LookCase{"raisedDisabledOnBlue",
                                                    "copy" + std::string(16, ' '),
                                                    20,
                                                    10,
                                                    0,
                                                    1,
                                                    false,
                                                    {"┌────────╖", "│  copy  ║", "╘════════╝"},
                                                    {"FFFFFFFFF8", "F888888888", "F888888888"}},
                                           LookCase{"pressedDisabledOnBlue",
                                                    "copy",
                                                    20,
                                                    10,
                                                    0,
                                                    1,
                                                    true,
                                                    {"╔════════╕", "║  copy  │", "╙────────┘"},
                                                    {"888888888F", "888888888F", "8FFFFFFFFF"}}),
                         [](const ::testing::TestParamInfo<LookCase>& caseInfo) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name and requires each name in the suite to be unique, so a new
                             // case's what must keep to that.
                             return std::string(caseInfo.param.what);
                         });

// Raising "exit" again after pressing it leaves lastPressed alone, so the field tells which button
// was last drawn pressed, not which one looks pressed now.
TEST_F(QuizConsole, OnlyThePressedDrawingRecordsLastPressed) {
    EXPECT_EQ(s.lastPressed, noButton);
    drawButtonPressed(s, buttonExit);
    EXPECT_EQ(s.lastPressed, buttonExit);
    drawButtonRaised(s, buttonNext);
    drawButtonRaised(s, buttonExit);
    EXPECT_EQ(s.lastPressed, buttonExit);
    drawButtonPressed(s, buttonB);
    EXPECT_EQ(s.lastPressed, buttonB);
}

// Draws both looks while the pointer sits on a caption cell. The pointer cell has to stay visible
// after each draw, and hiding it must bring back the newly drawn character, not the blank that was
// there when the pointer moved in.
TEST_F(QuizConsole, ADrawUnderThePointerKeepsThePointerOnTopAndTheFrameUnderIt) {
    pointerReset(s);
    setTextPointer(s);
    pointerShow(s);
    // Over the "e" of "exit".
    console.mouse.hostMove(unitsOfColumn(74), unitsOfRow(22));
    drawButtonRaised(s, buttonExit);
    EXPECT_EQ(console.text.cellAt(22, 74), (pc::TextCell{64, 0x7F}));
    drawButtonPressed(s, buttonExit);
    EXPECT_EQ(console.text.cellAt(22, 74), (pc::TextCell{64, 0x7F}));
    pointerHide(s);
    EXPECT_EQ(console.text.cellAt(22, 74), (pc::TextCell{'e', 0x70}));
    // Character 184 is the corner of the pressed look. The raised look has 183 in colour 8 at this
    // cell, so the check tells the two drawings apart.
    EXPECT_EQ(console.text.cellAt(21, 80), (pc::TextCell{184, 0x7F})) << "the pressed look is what lies under it";
}

// The X is written in colour 4 on the fixture's background 7, attribute 0x74. The pointer must
// replace both character and colour while shown, and give both back when hidden.
TEST_F(QuizConsole, TheTextPointerShowsCharacter64BrightWhiteOnLightGreyOverAnyCell) {
    pointerReset(s);
    setTextPointer(s);
    console.text.locate(7, 30);
    console.text.setColour(4);
    console.text.write("X");
    console.mouse.hostMove(unitsOfColumn(30), unitsOfRow(7));
    pointerShow(s);
    EXPECT_EQ(console.text.cellAt(7, 30), (pc::TextCell{64, 0x7F}));
    pointerHide(s);
    EXPECT_EQ(console.text.cellAt(7, 30), (pc::TextCell{'X', 0x74}));
}

// Defining the glyph moves the bank's reading position past the glyph data, so the order is fixed:
// only after it does the next readRecord deliver question 1.
TEST_F(QuizConsole, ThePointerGlyphComesOffTheHeadOfTheBankBeforeTheFirstQuestion) {
    definePointerGlyph(s);
    // Stops the test here when no glyph was set, since the next check dereferences the optional.
    ASSERT_TRUE(console.text.glyph64().has_value());
    EXPECT_EQ(*console.text.glyph64(), (std::array<std::uint8_t, 16>{128, 192, 192, 224, 240, 240, 248, 252, 252, 254,
                                                                     255, 252, 216, 24, 12, 12}));
    s.bank.readRecord(s.record);
    EXPECT_EQ(s.record.number, 1);
}

// Pointer units to a cell: x / 8 + 1 in single precision, halves to the even neighbour. A
// button whose frame starts exactly at the expected cell is hit; one starting a cell further
// is not, which pins the cell down.
struct RoundingCase {
    int units;
    int cell;
};

class PointerCells : public QuizConsole, public ::testing::WithParamInterface<RoundingCase> {};

// Tests one axis at a time with the other held at unit 0, cell 1. The values also show that the
// rounding comes after the addition: 4 units give 0.5 + 1 = 1.5, so cell 2, and 12 units give 2.5,
// also cell 2. Rounding first would give 1 and 3.
TEST_P(PointerCells, RoundHalvesToEven) {
    const RoundingCase& c = GetParam();
    Button& probe = s.buttonTable[buttonA];
    probe.label = "a";

    s.pointerX_units = c.units;
    s.pointerY_units = 0;
    probe.row = 1;
    probe.column = static_cast<std::int16_t>(c.cell);
    EXPECT_TRUE(buttonHit(s, buttonA)) << "x " << c.units << " lies before column " << c.cell;
    // May be column 81, for 632 units; nothing is drawn here, the hit test just compares numbers.
    probe.column = static_cast<std::int16_t>(c.cell + 1);
    EXPECT_FALSE(buttonHit(s, buttonA)) << "x " << c.units << " lies beyond column " << c.cell;

    // The horizontal position goes back to the first cell so that only the vertical one decides.
    // The same values serve as rows, hence also row 80, which is beyond the screen but fine for
    // the arithmetic.
    s.pointerX_units = 0;
    s.pointerY_units = c.units;
    probe.column = 1;
    probe.row = static_cast<std::int16_t>(c.cell);
    EXPECT_TRUE(buttonHit(s, buttonA)) << "y " << c.units << " lies above row " << c.cell;
    probe.row = static_cast<std::int16_t>(c.cell + 1);
    EXPECT_FALSE(buttonHit(s, buttonA)) << "y " << c.units << " lies below row " << c.cell;
}

INSTANTIATE_TEST_SUITE_P(Rounding, PointerCells,
                         ::testing::Values(RoundingCase{0, 1}, RoundingCase{3, 1}, RoundingCase{4, 2},
                                           RoundingCase{12, 2}, RoundingCase{20, 4}, RoundingCase{28, 4},
                                           RoundingCase{192, 25}, RoundingCase{632, 80}),
                         [](const ::testing::TestParamInfo<RoundingCase>& caseInfo) {
                             return "units" + std::to_string(caseInfo.param.units) + "cell" +
                                    std::to_string(caseInfo.param.cell);
                         });

struct EdgeCase {
    int button;
    int column, row;
    bool hit;
};

class FrameEdges : public QuizConsole, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FrameEdges, HitExactlyTheDrawnFrame) {
    const EdgeCase& c = GetParam();
    s.pointerX_units = unitsOfColumn(c.column);
    s.pointerY_units = unitsOfRow(c.row);
    EXPECT_EQ(buttonHit(s, c.button), c.hit) << "button " << c.button << " at row " << c.row << ", column " << c.column;
}

// The last column hit is the first plus the trimmed caption's length plus 5: "a" ends at 3 + 1 + 5
// = 9, "next" at 3 + 4 + 5 = 12, "exit" at 71 + 4 + 5 = 80. Each edge is paired with the cell just
// beyond it.
INSTANTIATE_TEST_SUITE_P(Edges, FrameEdges,
                         ::testing::Values(
                             // "exit": columns 71-80, rows 21-23; its 20-character label counts 4.
                             EdgeCase{buttonExit, 71, 21, true}, EdgeCase{buttonExit, 70, 21, false},
                             EdgeCase{buttonExit, 80, 23, true}, EdgeCase{buttonExit, 80, 24, false},
                             EdgeCase{buttonExit, 75, 20, false},
                             // "a": columns 3-9, rows 3-5.
                             EdgeCase{buttonA, 3, 3, true}, EdgeCase{buttonA, 9, 5, true},
                             EdgeCase{buttonA, 10, 5, false}, EdgeCase{buttonA, 9, 6, false},
                             EdgeCase{buttonA, 2, 4, false}, EdgeCase{buttonA, 3, 2, false},
                             // "next": columns 3-12, rows 21-23.
                             EdgeCase{buttonNext, 12, 22, true}, EdgeCase{buttonNext, 13, 22, false},
                             // "beep": columns 71-80, rows 15-17.
                             EdgeCase{buttonBeep, 80, 17, true}, EdgeCase{buttonBeep, 80, 18, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& caseInfo) {
                             const EdgeCase& c = caseInfo.param;
                             return "button" + std::to_string(c.button) + "row" + std::to_string(c.row) + "column" +
                                    std::to_string(c.column) + (c.hit ? "Hit" : "Missed");
                         });

// The place the page guide is told is the hit area: every cell the driver can report inside it
// hits and none around it does, so the keyboard pointer's click on its middle is a hit.
TEST_F(QuizConsole, EachButtonsClickPlaceIsItsHitArea) {
    for (int index = 0; index < buttonCount; ++index) {
        const pc::ClickPlace place = buttonPlace(s, index);
        EXPECT_EQ(place.name, trimmedCaption(s.buttonTable[static_cast<std::size_t>(index)]));
        // Steps of 8 units visit each of the 25 by 80 text cells once, 2000 positions for a
        // button.
        for (int y = 0; y < 200; y += 8) {
            for (int x = 0; x < 640; x += 8) {
                s.pointerX_units = x;
                s.pointerY_units = y;
                const bool inPlace = place.xFirst_units <= x && x <= place.xLast_units && place.yFirst_units <= y &&
                                     y <= place.yLast_units;
                // An assertion, so that a wrong area ends the test at its first cell instead of
                // reporting up to 2000 of them.
                ASSERT_EQ(buttonHit(s, index), inPlace) << place.name << " at " << x << "," << y;
            }
        }
        console.mouse.hostMove((place.xFirst_units + place.xLast_units) / 2,
                               (place.yFirst_units + place.yLast_units) / 2);
        // The position is read back from the driver, not taken from the computed middle, because
        // the driver reports whole cells and the hit test has to work with what it reports.
        s.pointerX_units = console.mouse.x();
        s.pointerY_units = console.mouse.y();
        EXPECT_TRUE(buttonHit(s, index)) << place.name << "'s middle, on the driver's whole cell";
    }
}

TEST_F(QuizConsole, TheHitTestUsesThePositionOfTheLatestQuery) {
    // Moves the pointer one cell inside the button's top left corner, well clear of the edges that
    // other tests cover.
    const auto at = [&](int index) {
        const Button& b = s.buttonTable[static_cast<std::size_t>(index)];
        console.mouse.hostMove(unitsOfColumn(b.column + 1), unitsOfRow(b.row + 1));
    };
    at(buttonExit);
    console.mouse.hostButton(pc::MouseButton::left, true);
    at(buttonNext);
    console.mouse.hostButton(pc::MouseButton::left, false);

    // By now the pointer is over "next", yet the press query must store where the press happened,
    // over "exit". The release query then overwrites the same two state fields, so a hit test
    // belongs right after the query it is about.
    EXPECT_EQ(pointerPressInfo(s), 1);
    EXPECT_TRUE(buttonHit(s, buttonExit));
    EXPECT_FALSE(buttonHit(s, buttonNext));
    EXPECT_EQ(pointerReleaseInfo(s), 1);
    EXPECT_TRUE(buttonHit(s, buttonNext));
    EXPECT_FALSE(buttonHit(s, buttonExit));
    EXPECT_EQ(pointerPressInfo(s), 0) << "the driver clears its count at each query";
}

TEST_F(QuizConsole, SeveralPressesBeforeAQueryAreOneClickAtTheLastOfThem) {
    for (int index : {buttonA, buttonB}) {
        const Button& b = s.buttonTable[static_cast<std::size_t>(index)];
        console.mouse.hostMove(unitsOfColumn(b.column), unitsOfRow(b.row));
        console.mouse.hostButton(pc::MouseButton::left, true);
        console.mouse.hostButton(pc::MouseButton::left, false);
    }
    // The right and middle buttons are not the quiz's: pressed over "exit", they count for nothing.
    console.mouse.hostMove(unitsOfColumn(75), unitsOfRow(22));
    // These presses come after the last left one and over another button; if they counted, the
    // stored position would move to "exit" and the hit on "b" below would fail.
    console.mouse.hostButton(pc::MouseButton::right, true);
    console.mouse.hostButton(pc::MouseButton::middle, true);

    // Asks just for a count above zero: callers need to know that a press happened, and several of
    // them are handled as one click.
    EXPECT_GT(pointerPressInfo(s), 0);
    EXPECT_TRUE(buttonHit(s, buttonB));
    EXPECT_FALSE(buttonHit(s, buttonA));
    EXPECT_EQ(pointerPressInfo(s), 0);
}

}  // namespace
