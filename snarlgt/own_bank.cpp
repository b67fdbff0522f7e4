/*
 * Turns the bytes of a quiz file into the flat list of items that the question and riddle pages
 * read in order. readOwnBank picks the CSV or the bank text reader by the file's name, and both
 * fill one Reading, where problems pile up so that one pass can tell them together. A fault inside
 * a text leaves the reading whole, while a fault in the file's structure also sets `broken`. Only
 * a reading without a single problem gets its end record and becomes a bank.
 */
#include "own_bank.hpp"

#include <array>
#include <string>
#include <utility>

#include "platform/csv_table.hpp"
#include "platform/file_text.hpp"

namespace snarlgate {

namespace {

using pc::FileProblem;
using pc::FileText;

// The places on the page: the question's four lines and the explanation's three from the
// left edge, 40 characters of 8 pixels; the options from x = 25, where 36 fit whole.
constexpr int lineWidth = 40;
constexpr int questionLines = 4;
constexpr int explanationLines = 3;
constexpr int optionWidth = 36;
// Four question lines, three options, the answer and three explanation lines: 4 + 3 + 1 + 3 = 11.
// Counted from 0, the options are items 4 to 6, which puts the answer at 7.
constexpr int recordItems = 11;
constexpr std::size_t answerItem = 7;
constexpr std::array<const char*, 3> optionNames{"option a", "option b", "option c"};
constexpr int csvColumns = 6;  // the question, options a to c, the right answer, the explanation
constexpr std::size_t answerColumn = 4;
// A blank line as the built-in bank holds it: one blank.
const std::string blankLine = " ";

struct Reading {
    std::string_view bytes;
    pc::TextEncoding encoding;
    std::vector<FileProblem> problems;
    std::vector<std::string> items;
    int questionCount = 0;
    bool broken = false;  // something could not be read whole: the bank cannot be played

    void problem(std::size_t at, std::string what) { problems.push_back({at, std::move(what)}); }
    // The letter is stored trimmed and in lower case, so " B " becomes "b", because judging
    // compares it with the clicked label exactly. A wrong letter is stored too, after its problem
    // is told, which keeps the record at eleven items.
    void checkAnswer(const FileText& text) {
        const std::string letter = pc::lowerTrimmed(text.bytes);
        if (letter.empty())
            problem(text.offsetOf(0), "the right answer is missing: it must be a, b or c");
        else if (letter != "a" && letter != "b" && letter != "c")
            problem(text.offsetOf(0),
                    "the right answer must be a, b or c, not '" + pc::quotedText(text, encoding) + "'");
        items.push_back(letter);
    }
    std::string oneRow(const FileText& text, std::string_view name, int width) {
        return pc::checkedText(text, name, {{width, width}}, encoding, problems);
    }
    void option(const FileText& text, std::string_view name) {
        std::string line = oneRow(text, name, optionWidth);
        if (line.find_first_not_of(' ') == std::string::npos)
            problem(text.offsetOf(0), std::string(name) + " is empty");
        items.push_back(std::move(line));
    }
    // Lines laid out from the top of their place, the rest blank.
    void lines(const FileText& text, std::string_view name, int count) {
        std::vector<std::string> laid = pc::checkedLines(text, name, lineWidth, count, encoding, problems);
        // Fills the list up to `count`, so that a one-line question still gives four items: its
        // text and three blanks. A record of any other length would shift every item after it.
        laid.resize(static_cast<std::size_t>(count));
        for (std::string& line : laid) {
            if (line.empty()) line = blankLine;
            items.push_back(std::move(line));
        }
    }
};

bool countQuestion(Reading& r, std::size_t at) {
    // Testing for equality tells the problem once, at question 100; later questions are still
    // counted but get neither a message nor a check.
    if (++r.questionCount == mostQuestions + 1)
        r.problem(at, "a quiz holds at most " + std::to_string(mostQuestions) + " questions; this is question " +
                          std::to_string(r.questionCount));
    return r.questionCount <= mostQuestions;
}

// --- the bank text: a text a line, between double quotes ---

void readBankText(Reading& r, BankShape& shape) {
    // A UTF-8 byte order mark is 3 bytes long and no part of the first line. Offsets found after
    // it get `base` added back, so that problems point into the whole file.
    const std::size_t base = r.bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<BankLine> lines = bankLines(r.bytes.substr(base));
    std::vector<FileText> texts;
    for (BankLine& line : lines) {
        line.at += base;
        if (!line.quoted) {
            r.problem(line.at, "each line of the bank is one text between double quotes");
            r.broken = true;
        } else if (line.innerQuoteAt != std::string::npos) {
            r.problem(line.innerQuoteAt + base, "a text of the bank cannot hold a double quote");
            r.broken = true;
        }
        // The text of a quoted line starts one byte after its opening quote. Faulty lines are kept
        // as texts as well, so the counting by elevens below stays in step.
        const std::size_t at = line.at + (line.quoted ? 1 : 0);
        texts.push_back({std::move(line.item), [at](std::size_t index) { return at + index; }});
    }
    // The end record: its eleven texts "end", the last of the file.
    std::size_t end = texts.size();
    // The size is tested first because the subtraction in the loop is unsigned and would wrap
    // round for a file of fewer than 11 texts.
    const bool hasEnd = texts.size() >= recordItems && [&] {
        for (std::size_t i = texts.size() - recordItems; i < texts.size(); ++i)
            if (texts[i].bytes != "end") return false;
        return true;
    }();
    if (hasEnd) {
        end -= recordItems;
    } else {
        r.problem(r.bytes.size(), "the bank has no end record: 11 lines \"end\" after the last question");
        r.broken = true;
    }
    // 11 texts a question, then the riddle pages' lines if the file brings them.
    const std::size_t riddle = end % recordItems == 0 ? 0 : static_cast<std::size_t>(riddleLines);
    // The 254 riddle lines are 23 x 11 + 1, so a bank that brings them leaves a remainder of 1 and
    // cannot pass for questions alone: 38 questions give 418 texts, with the riddle 672. The first
    // test also keeps `end - riddle` from wrapping.
    if (end < riddle || (end - riddle) % recordItems != 0) {
        r.problem(end < texts.size() ? texts[end].offsetOf(0) : r.bytes.size(),
                  "the bank holds " + std::to_string(end) +
                      " texts before its end record: 11 for each question, then " + std::to_string(riddleLines) +
                      " for the riddle pages if it brings them");
        r.broken = true;
    }
    shape.riddlePages = riddle > 0;
    const std::size_t questionsEnd = end < riddle ? end : end - riddle;
    // Only whole records are taken, so a remainder at the end is not read past. Items are added in
    // the order in which readTrickQuestion takes them.
    for (std::size_t first = 0; first + recordItems <= questionsEnd; first += recordItems) {
        if (!countQuestion(r, texts[first].offsetOf(0))) continue;
        const auto text = [&](std::size_t i) -> const FileText& { return texts[first + i]; };
        for (std::size_t i = 0; i < questionLines; ++i)
            r.items.push_back(r.oneRow(text(i), "line " + std::to_string(i + 1) + " of the question", lineWidth));
        for (std::size_t i = 0; i < optionNames.size(); ++i) r.option(text(questionLines + i), optionNames[i]);
        r.checkAnswer(text(answerItem));
        for (std::size_t i = 0; i < explanationLines; ++i)
            r.items.push_back(
                r.oneRow(text(answerItem + 1 + i), "line " + std::to_string(i + 1) + " of the explanation", lineWidth));
    }
    for (std::size_t i = questionsEnd; i < end; ++i) r.items.push_back(r.oneRow(texts[i], "a riddle line", lineWidth));
}

// --- CSV: a row a question ---

void readCsvBank(Reading& r) {
    if (!pc::csvBuilt()) {
        r.problem(0, "this build reads no CSV files: give the quiz as bank text");
        r.broken = true;
        return;
    }
    const pc::CsvTable table = pc::readCsv(r.bytes);
    for (const pc::CsvMistake& mistake : table.mistakes) r.problem(mistake.at, mistake.what);
    bool first = true;
    for (const pc::CsvRow& row : table.rows) {
        if (!row.broken && pc::isBlankRow(row)) continue;
        // The exchange clears `first` at the first row that is not blank, so only that row can be
        // skipped as column names; a broken one uses up the chance.
        if (std::exchange(first, false) && !row.broken && pc::isColumnNames(row, answerColumn)) continue;
        if (!countQuestion(r, row.at)) continue;
        if (row.broken) {
            r.broken = true;
            continue;
        }
        if (row.fields.size() < csvColumns) {
            r.problem(row.at, "this row has " + std::to_string(row.fields.size()) +
                                  " fields; a question has 6: the question, options a to c, the right "
                                  "answer and the explanation");
            r.broken = true;
            continue;
        }
        // Extra fields holding only white space are let pass; the first with any text is told, and
        // the row's six fields are still checked.
        for (std::size_t i = csvColumns; i < row.fields.size(); ++i)
            if (row.fields[i].text.find_first_not_of(" \t\r\n") != std::string::npos) {
                r.problem(row.fields[i].at, "a question has 6 fields; this row has more");
                break;
            }
        const auto text = [&](std::size_t i) {
            const pc::CsvField& field = row.fields[i];
            // The position function keeps its own copy of the field and turns an index in the
            // field's text into an offset in the file.
            return FileText{field.text, [bytes = r.bytes, field](std::size_t index) {
                                return pc::csvOffsetOf(bytes, field, index);
                            }};
        };
        r.lines(text(0), "the question", questionLines);
        for (std::size_t i = 0; i < optionNames.size(); ++i) r.option(text(1 + i), optionNames[i]);
        r.checkAnswer(text(answerColumn));
        r.lines(text(5), "the explanation", explanationLines);
    }
}

}  // namespace

OwnBank readOwnBank(std::string_view name, std::string_view bytes) {
    Reading r{bytes, pc::encodingOf(bytes), {}, {}, 0, false};
    OwnBank own;
    own.shape.riddlePages = false;
    if (pc::hasCsvName(name))
        readCsvBank(r);
    else
        readBankText(r, own.shape);
    // A broken reading may have missed questions, so its count is not held against the minimum.
    if (!r.broken && r.questionCount < fewestQuestions)
        r.problem(bytes.size(), "a quiz needs at least " + std::to_string(fewestQuestions) +
                                    " questions; this one has " + std::to_string(r.questionCount));
    own.shape.questionCount = r.questionCount;
    own.problems = std::move(r.problems);
    if (own.problems.empty()) {
        // The end record goes after the questions and any riddle lines, for CSV and bank text
        // alike: two questions alone make 22 + 11 = 33 items.
        r.items.insert(r.items.end(), recordItems, "end");
        own.bank = TextBank{std::move(r.items), 0};
    }
    return own;
}

}  // namespace snarlgate
