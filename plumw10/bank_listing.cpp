#include <memory>
#include <string>

#include "copy.hpp"
#include "platform/number_text.hpp"

namespace plumwick {

namespace {

const std::string listingHeader = "P L U M W I C K - by Vantreel";
const std::string ruleLine(60, '_');
constexpr const char* listingFile = "c:\\temp\\plumw.txt";
constexpr const char* makeListingFolder = "md c:\\temp";
// The question and the explanation are printed at least this wide, so each takes two lines.
constexpr std::size_t printedTextWidth = 100;
// After the last record the paper is fed on before the closing header.
constexpr int listingEndFeedLines = 65;

// The answers at the row-23 prompts of the failure paths are not used: any line is taken,
// commas too, and what is typed stops short of the last column, so that it can neither wrap
// nor scroll the page under the buttons drawn again afterwards.
const pc::LineInputOptions row23Answer{
    .lastColumn = pc::TextScreen::columns - 1,
    .commaLine = pc::CommaLine::taken,
};

std::string filledUp(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// A number as its own text: a blank before a number that is not negative, no blank after.
std::string numberWithoutTrailingBlank(long value) {
    std::string text = pc::numberText(value);
    text.pop_back();
    return text;
}

bool readListingRecord(PlumwickState& s) {
    s.bank.readRecord(s.record);
    return s.record.number != endRecordNumber;
}

// Throws DeviceError on a printer failure; the caller breaks the job off.
void printListing(PlumwickState& s) {
    pc::Printer& printer = s.console.printer;
    const QuestionRecord& r = s.record;
    while (readListingRecord(s)) {
        printer.sendLine(numberWithoutTrailingBlank(r.number) + ". " + filledUp(r.question, printedTextWidth));
        printer.sendLine("   a. " + r.optionA);
        printer.sendLine("   b. " + r.optionB);
        printer.sendLine("   c. " + r.optionC);
        printer.sendLine("   d. " + r.optionD);
        printer.sendLine("Answer " + r.answer);
        printer.sendLine(filledUp(r.explanation, printedTextWidth));
        printer.sendLine(ruleLine);
    }
    for (int line = 0; line < listingEndFeedLines; ++line) printer.sendLine("");
    printer.sendLine(listingHeader);
    printer.endJob();
}

void printerListing(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    s.bank.restartBank();
    try {
        printListing(s);
    } catch (const pc::DeviceError&) {
        // The job is given up whole; the next "copy" lists from the first record again.
        s.console.printer.cancelJob();
        text.locate(23, 1);
        text.write("PRINTER ERROR - LPT1, printer not functioning - Check Print Manager.");
        text.locate(23, 47);
        s.commandLetter = s.console.inputLine("PRESS ENTER ", row23Answer);
        text.locate(23, 1);
        text.write(std::string(73, ' '));
        return;
    }
    text.locate(10, 1);
    text.write("Print job finished -  check the printer.");
}

// Throws DeviceError when the file cannot be made or written.
void writeFileListing(PlumwickState& s, pc::DosFile& file) {
    s.bank.restartBank();
    file.writeLine(listingHeader);
    file.writeLine(ruleLine);
    const QuestionRecord& r = s.record;
    while (readListingRecord(s)) {
        file.writeLine(pc::numberText(r.number) + " " + r.question);
        file.writeLine("    a." + r.optionA);
        file.writeLine("    b." + r.optionB);
        file.writeLine("    c." + r.optionC);
        file.writeLine("    d." + r.optionD);
        file.writeLine("Answer " + r.answer);
        file.writeLine(r.explanation);
        file.writeLine(ruleLine);
    }
    file.writeLine(pc::numberText(r.number));
    file.close();
}

void cannotMakeFolder(PlumwickState& s, std::unique_ptr<pc::DosFile>& file) {
    s.console.text.clear();
    s.console.text.locate(23, 1);
    s.commandLetter = s.console.inputLine("Cant make or find directory c:\\temp", row23Answer);
    if (file) file->close();
}

void fileListing(PlumwickState& s) {
    // The folder is made at most once: a file that still cannot be written after that is a
    // folder that cannot be made or found, not a reason to try again.
    bool folderCommandRan = false;
    std::unique_ptr<pc::DosFile> file;
    for (;;) {
        try {
            file.reset();
            file = s.console.drive.createText(listingFile);
            writeFileListing(s, *file);
            break;
        } catch (const pc::DeviceError&) {
            if (folderCommandRan) {
                cannotMakeFolder(s, file);
                return;
            }
        }
        try {
            // Its own messages, if any, go to the screen where the cursor stands.
            s.console.commands.run(makeListingFolder);
        } catch (const pc::DeviceError&) {
            cannotMakeFolder(s, file);
            return;
        }
        folderCommandRan = true;
    }
    s.console.text.locate(10, 1);
    s.console.text.write("Printed to file sucessfully (look under c:\\temp).");
}

}  // namespace

void bankListing(PlumwickState& s) {
    pc::TextScreen& text = s.console.text;
    text.locate(2, 1);
    text.writeLine("Print to printer p, or");
    text.locate(3, 1);
    // The console's own line input: a comma line gets "Redo from start" below it, which from
    // row 3 cannot scroll the page.
    s.commandLetter = s.console.inputLine("to c:\\temp\\plumw.txt file f,");
    // The answers are taken exactly as typed: only "f" means the file, "q" ends the program.
    if (s.commandLetter == "q") s.console.end();
    if (s.commandLetter == "f") {
        fileListing(s);
    } else {
        printerListing(s);
    }
}

}  // namespace plumwick
