#pragma once
// What "copy" puts out: the printer's bytes for a page copy, the two bank listings line by
// line built from the records as the bank reader gives them, and printer bytes as a print
// spool receives them.
#include <string>
#include <vector>

#include "bank_reader.hpp"
#include "bank_text.hpp"
#include "headless_runs.hpp"
#include "platform/code_page_437.hpp"

namespace plumtest {

// The printer's bytes for a copy of rows 1-23 of `page`: each row one line of 80, then 43
// empty lines.
inline std::string pageCopyBytes(const support::TextDump& page) {
    std::string out;
    for (int row = 1; row <= 23; ++row) out += page.text(row, 1, 80) + "\r\n";
    for (int line = 0; line < 43; ++line) out += "\r\n";
    return out;
}

// Printer bytes as the spool gets them: each line's characters in UTF-8, line ends kept.
inline std::string asSpoolText(const std::string& cp437Bytes) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t end; (end = cp437Bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        out += pc::cp437ToUtf8(cp437Bytes.substr(start, end - start)) + "\r\n";
    return out + pc::cp437ToUtf8(cp437Bytes.substr(start));
}

// Printer bytes as the printout file holds them where there is no printer: the spool's text
// with each line ended by a line feed alone.
inline std::string asPrintoutText(const std::string& cp437Bytes) {
    std::string out;
    for (const char c : asSpoolText(cp437Bytes))
        if (c != '\r') out += c;
    return out;
}

inline const std::string header = "P L U M W I C K - by Vantreel";
inline const std::string rule(60, '_');

// The 88 questions, question 1 first.
inline std::vector<plumwick::QuestionRecord> bankRecords() {
    plumwick::BankReader bank(plumwickBankText);
    bank.restartBank();
    std::vector<plumwick::QuestionRecord> records;
    for (;;) {
        plumwick::QuestionRecord record;
        bank.readRecord(record);
        if (record.number == -99) return records;
        records.push_back(record);
    }
}

inline std::string atLeast(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// One line sent to the printer as it prints: every 80 characters end a printed line.
inline std::string printedLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if ((i + 1) % 80 == 0) out += "\r\n";
    }
    return out + "\r\n";
}

// A record's number with the blank in front that a number not below zero is written with.
inline std::string numberPrefix(int number) {
    std::string text(1, ' ');
    text.append(std::to_string(number));
    return text;
}

// The printer listing's bytes: the records, 65 empty lines, the header.
inline std::string printerListingBytes() {
    std::string out;
    for (const plumwick::QuestionRecord& r : bankRecords()) {
        out += printedLine(numberPrefix(r.number) + ". " + atLeast(r.question, 100));
        out += printedLine("   a. " + r.optionA);
        out += printedLine("   b. " + r.optionB);
        out += printedLine("   c. " + r.optionC);
        out += printedLine("   d. " + r.optionD);
        out += printedLine("Answer " + r.answer);
        out += printedLine(atLeast(r.explanation, 100));
        out += printedLine(rule);
    }
    for (int i = 0; i < 65; ++i) out += "\r\n";
    return out + header + "\r\n";
}

// The file listing's lines, each to be ended by CR LF.
inline std::vector<std::string> fileListingLines() {
    std::vector<std::string> lines = {header, rule};
    for (const plumwick::QuestionRecord& r : bankRecords()) {
        const std::vector<std::string> item = {numberPrefix(r.number) + "  " + r.question,
                                               "    a." + r.optionA,
                                               "    b." + r.optionB,
                                               "    c." + r.optionC,
                                               "    d." + r.optionD,
                                               "Answer " + r.answer,
                                               r.explanation,
                                               rule};
        lines.insert(lines.end(), item.begin(), item.end());
    }
    lines.push_back("-99 ");
    return lines;
}

inline std::string fileListingBytes() {
    std::string out;
    for (const std::string& line : fileListingLines()) out += line + "\r\n";
    return out;
}

}  // namespace plumtest
