// Line input after a prompt, through the headless host's keystrokes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/console.hpp"
#include "platform/launcher.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

struct Result {
    std::vector<std::string> lines;
    std::vector<std::string> screenRows;
};

// Reads `count` lines at row 23, column 13, then ends the program.
Result typeAt(const std::string& script, int maxChars = 255, int count = 1) {
    TempFolder folder;
    std::ofstream(folder.path / "s") << script;
    std::vector<std::string> args = {"t", "--headless", (folder.path / "s").string(), "--out", (folder.path / "o").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Result result;
    pc::runProgram(static_cast<int>(argv.size()), argv.data(), {"t", "T", "0", true}, [&](pc::Console& c) {
        c.text.locate(23, 13);
        while (static_cast<int>(result.lines.size()) < count)
            result.lines.push_back(c.inputLine("   Jump to which question number", {.maxChars = maxChars}));
        c.end();
    });
    std::ifstream in(folder.path / "o" / "final.txt");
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
