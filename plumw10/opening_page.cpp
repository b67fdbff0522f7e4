/*
 * Shows the opening page and waits there for "exit" or "next". The buttons and pointer are drawn
 * first, then the introduction in dark grey and the prompt to continue in yellow. The wait leaves
 * its answer in commandLetter, where "q" ends the program and anything else leads on to the quiz
 * frame.
 */
#include <array>
#include <string>
#include <string_view>

#include "colours.hpp"
#include "pages.hpp"
#include "state.hpp"
#include "wait_loop.hpp"

namespace plumwick {

namespace {

// The text is only a view, so whatever it points to must outlive the PageLine.
struct PageLine {
    int row;
    int column;
    std::string_view text;
};

constexpr std::array<PageLine, 13> introLines{{
    {2, 1, "P l u m w i c k"},
    {5, 6, "Fed up of those quizzes where the questions"},
    {6, 6, "were JUST TOO HARD!"},
    {8, 6, "Well here's your chance to get some right answers!"},
    {9, 6, "and get a top IQ rating at the same time."},
    {11, 6, "There are 88 questions in this set"},
    {12, 6, "so set aside some time for answers."},
    {14, 6, "If you have Windows you can always alt tab"},
    {15, 6, "back to it again."},
    {17, 6, "Use the mouse for all commands."},
    {18, 6, "The 'beep' sound on/off button, 'next' button, 'jump' - forward or"},
    {19, 6, "backwards and the 'copy' print button only work after a question has"},
    {20, 6, "been answered -  'exit' will work any time - GOOD LUCK."},
}};
constexpr PageLine continueLine{22, 14, "(click 'next' to continue)"};

// Both finds the count line in introLines and begins its replacement, so another introduction line
// starting with these words would be replaced too.
constexpr std::string_view countLinePrefix = "There are ";

std::string questionCountLine(int questionCount) {
    return std::string(countLinePrefix) + std::to_string(questionCount) + " questions in this set";
}

void writeAt(pc::TextScreen& text, const PageLine& line) {
    text.locate(line.row, line.column);
    text.writeLine(line.text);
}

}  // namespace

Page showOpeningPage(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    drawButtonRaised(s, buttonExit);
    drawButtonRaised(s, buttonNext);
    pointerShow(s);
    text.setColour(colour::darkGrey);
    for (const PageLine& line : introLines) {
        // The set's size is the bank's: 88 questions for the built-in one.
        if (line.text.starts_with(countLinePrefix)) {
            // The row and column are kept, and a bank of 10 gives "There are 10 questions in this
            // set". The temporary string lives until writeAt returns, which keeps the view in the
            // PageLine valid.
            writeAt(text, {line.row, line.column, questionCountLine(s.bank.questionCount())});
            continue;
        }
        writeAt(text, line);
    }
    text.setColour(colour::yellow);
    writeAt(text, continueLine);

    waitForCommand(s, {buttonExit, buttonNext});
    // "exit" leaves the page as it stands, the pressed button included.
    if (s.commandLetter == "q") s.console.end();
    return Page::quizFrame;
}

}  // namespace plumwick
