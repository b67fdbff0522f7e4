#include "own_bank.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/csv_table.hpp"
#include "platform/errors.hpp"
#include "platform/file_text.hpp"

namespace plumwick {

namespace {

using pc::FileProblem;
using pc::FileText;

// Where each text stands on the question page. The question follows the five columns of its
// number ("##.  ") to the end of row 1 and goes on in row 2 as far as the next question's
// blanks reach (column 67). An option has columns 11 to 77 of its row. The explanation has
// rows 18 and 19, but not their column 80, which the blanks that take it off leave alone.
const std::vector<pc::FieldRow> questionRows{{75, 75}, {67, 80}};
const std::vector<pc::FieldRow> optionRows{{67, 67}};
const std::vector<pc::FieldRow> explanationRows{{79, 80}, {79, 80}};
constexpr std::array<const char*, 4> optionNames{"option a", "option b", "option c", "option d"};
constexpr int csvColumns = 7;  // the question, options a to d, the right answer, the explanation
constexpr int answerColumn = 5;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Reading {
    std::string_view bytes;
    pc::TextEncoding encoding;
    std::vector<FileProblem> problems;
    std::vector<QuestionRecord> questions;
    int questionCount = 0;
    bool broken = false;  // a record that could not be read whole: the bank cannot be played

    void problem(std::size_t at, std::string what) { problems.push_back({at, std::move(what)}); }
};

// The seven texts of a record as the file holds them, in the record's order.
struct RecordTexts {
    std::array<FileText, 7> texts;
    std::size_t at = 0;  // where the record starts
};

std::string checked(Reading& r, const FileText& text, std::string_view name, const std::vector<pc::FieldRow>& rows,
                    bool mayBeEmpty) {
    // Character 64 is the pointer's arrow on the quiz's screen (its glyph is loaded over it).
    for (std::size_t i = 0; i < text.bytes.size(); ++i)
        if (text.bytes[i] == '@')
            r.problem(text.offsetOf(i), "'@' shows as the mouse pointer's arrow on this screen; 'at' is the nearest");
    std::string laid = pc::checkedText(text, name, rows, r.encoding, r.problems);
    if (!mayBeEmpty && laid.find_first_not_of(' ') == std::string::npos)
        r.problem(text.offsetOf(0), std::string(name) + " is empty");
    return laid;
}

// One question: its texts checked and laid out, and kept as question `number`.
void takeRecord(Reading& r, const RecordTexts& record) {
    const auto& t = record.texts;
    QuestionRecord q;
    q.number = static_cast<std::int16_t>(r.questions.size() + 1);
    q.question = checked(r, t[0], "the question", questionRows, false);
    std::string* options[] = {&q.optionA, &q.optionB, &q.optionC, &q.optionD};
    for (std::size_t i = 0; i < optionNames.size(); ++i)
        *options[i] = checked(r, t[1 + i], optionNames[i], optionRows, false);
    q.answer = pc::lowerTrimmed(t[5].bytes);
    if (q.answer.empty())
        r.problem(t[5].offsetOf(0), "the right answer is missing: it must be a, b, c or d");
    else if (q.answer.size() != 1 || q.answer[0] < 'a' || q.answer[0] > 'd')
        r.problem(t[5].offsetOf(0),
                  "the right answer must be a, b, c or d, not '" + pc::quotedText(t[5], r.encoding) + "'");
    q.explanation = checked(r, t[6], "the explanation", explanationRows, true);
    r.questions.push_back(std::move(q));
}

// Counts a question of the file; false once there are too many to keep.
bool countQuestion(Reading& r, std::size_t at) {
    if (++r.questionCount == mostQuestions + 1)
        r.problem(at, "a quiz holds at most " + std::to_string(mostQuestions) + " questions; this is question " +
                          std::to_string(r.questionCount));
    return r.questionCount <= mostQuestions;
}

// --- the bank text ---

bool isNumber(std::string_view item) {
    const std::size_t first = item.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    item = item.substr(first, item.find_last_not_of(" \t") - first + 1);
    if (item.starts_with('-')) item.remove_prefix(1);
    if (item.empty()) return false;
    for (char c : item)
        if (c < '0' || c > '9') return false;
    return true;
}

// The pointer's rows, when the bank opens with them: a first line of numbers alone, more than
// a record's first line (its number and its question) holds. Returns where the records start.
std::size_t readPointerRows(Reading& r, std::string_view body, std::size_t base,
                            std::array<std::uint8_t, pointerGlyphRows>& glyph) {
    std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return body.size();
    first = body.rfind('\n', first) == std::string_view::npos ? 0 : body.rfind('\n', first) + 1;
    std::size_t end = body.find('\n', first);
    end = end == std::string_view::npos ? body.size() : end;
    std::string_view line = body.substr(first, end - first);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ',') starts.push_back(i + 1);
    if (starts.size() <= 2) return 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t stop = i + 1 < starts.size() ? starts[i + 1] - 1 : line.size();
        if (!isNumber(line.substr(starts[i], stop - starts[i]))) return 0;
    }
    if (starts.size() != pointerGlyphRows) {
        r.problem(base + first, "the pointer's shape is 16 numbers, one a row of its pixels; this line has " +
                                    std::to_string(starts.size()));
        return end;
    }
    BankReader reader(line);
    for (std::size_t i = 0; i < pointerGlyphRows; ++i) {
        long value = 0;
        try {
            value = reader.readNumber();
        } catch (const pc::FatalError&) {
            value = -1;  // too large for the reader: no row's number either
        }
        if (value < 0 || value > 255)
            r.problem(base + first + reader.itemAt(),
                      "a row of the pointer's shape is a number from 0 to 255, not '" +
                          std::string(line.substr(reader.itemAt(), line.find(',', reader.itemAt()) - reader.itemAt())) +
                          "'");
        glyph[i] = static_cast<std::uint8_t>(value);
    }
    return end;
}

// A question's number, or where the bank text goes wrong instead.
void readBankText(Reading& r, std::array<std::uint8_t, pointerGlyphRows>& glyph) {
    std::size_t base = r.bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    std::string_view body = r.bytes.substr(base);
    const std::size_t recordsAt = readPointerRows(r, body, base, glyph);
    base += recordsAt;
    body = body.substr(recordsAt);
    BankReader reader(body);
    const auto fileText = [&](std::string value) {
        const bool quoted = reader.itemAt() < body.size() && body[reader.itemAt()] == '"';
        const std::size_t at = base + reader.itemAt() + (quoted ? 1 : 0);
        return FileText{std::move(value), [at](std::size_t index) { return at + index; }};
    };
    for (int expected = 1;; ++expected) {
        std::int16_t number = 0;
        try {
            number = reader.readNumber();
        } catch (const pc::FatalError& error) {
            if (std::string_view(error.what()) == "Out of DATA") {
                r.problem(r.bytes.size(), "the bank has no end record: a line -99 after the last question");
            } else {
                // What stands there, its quotes left off.
                std::string_view item = body.substr(std::min(reader.itemAt(), body.size()));
                item = item.substr(0, item.find_first_of(",\r\n"));
                if (item.starts_with('"')) item = item.substr(1, item.find('"', 1) - 1);
                r.problem(base + reader.itemAt(), "question " + std::to_string(expected) +
                                                      " should begin here with its number, not '" +
                                                      pc::quotedText(fileText(std::string(item)), r.encoding) + "'");
            }
            r.broken = true;
            return;
        }
        const std::size_t numberAt = base + reader.itemAt();
        if (number == endRecordNumber) {
            // Its texts are never shown; whatever stands after its line is no part of the bank.
            std::size_t lineEnd = body.find('\n', reader.itemAt());
            lineEnd = lineEnd == std::string_view::npos ? body.size() : lineEnd;
            const std::size_t after = body.find_first_not_of(" \t\r\n", lineEnd);
            if (after != std::string_view::npos) r.problem(base + after, "nothing may follow the end record (-99)");
            return;
        }
        if (number > expected && number <= mostQuestions) {
            r.problem(numberAt, number == expected + 1 ? "question " + std::to_string(expected) + " is missing"
                                                       : "questions " + std::to_string(expected) + " to " +
                                                             std::to_string(number - 1) + " are missing");
            r.questionCount += number - expected;
            expected = number;
        } else if (number != expected) {
            r.problem(numberAt, "the questions are numbered 1, 2, 3 and so on in order: this is question " +
                                    std::to_string(expected) + ", not " + std::to_string(number));
        }
        RecordTexts record;
        record.at = numberAt;
        for (FileText& text : record.texts) {
            try {
                text = fileText(reader.readText());
            } catch (const pc::FatalError&) {
                r.problem(r.bytes.size(), "the file ends inside question " + std::to_string(expected) +
                                              ": a question is its number and seven texts");
                r.broken = true;
                return;
            }
        }
        if (countQuestion(r, numberAt)) takeRecord(r, record);
    }
}

// --- CSV ---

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
        if (std::exchange(first, false) && !row.broken && pc::isColumnNames(row, answerColumn)) continue;
        if (!countQuestion(r, row.at)) continue;
        if (row.broken) {
            r.broken = true;
            continue;
        }
        if (row.fields.size() < csvColumns) {
            r.problem(row.at, "this row has " + std::to_string(row.fields.size()) +
                                  " fields; a question has 7: the question, options a to d, the right "
                                  "answer and the explanation");
            r.broken = true;
            continue;
        }
        for (std::size_t i = csvColumns; i < row.fields.size(); ++i)
            if (row.fields[i].text.find_first_not_of(" \t\r\n") != std::string::npos) {
                r.problem(row.fields[i].at, "a question has 7 fields; this row has more");
                break;
            }
        RecordTexts record;
        record.at = row.at;
        for (std::size_t i = 0; i < record.texts.size(); ++i) {
            const pc::CsvField& field = row.fields[i];
            record.texts[i] = {field.text, [this_bytes = r.bytes, field](std::size_t index) {
                                   return pc::csvOffsetOf(this_bytes, field, index);
                               }};
        }
        takeRecord(r, record);
    }
}

}  // namespace

OwnBank readOwnBank(std::string_view name, std::string_view bytes) {
    Reading r{bytes, pc::encodingOf(bytes), {}, {}, 0, false};
    std::array<std::uint8_t, pointerGlyphRows> glyph = QuestionBank::builtInPointerGlyph();
    if (pc::hasCsvName(name))
        readCsvBank(r);
    else
        readBankText(r, glyph);
    if (!r.broken && r.questionCount < fewestQuestions)
        r.problem(bytes.size(), "a quiz needs at least " + std::to_string(fewestQuestions) +
                                    " questions; this one has " + std::to_string(r.questionCount));
    OwnBank own;
    own.questionCount = r.questionCount;
    own.problems = std::move(r.problems);
    if (own.problems.empty()) own.bank.emplace(glyph, std::move(r.questions));
    return own;
}

}  // namespace plumwick
