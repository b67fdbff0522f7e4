#pragma once
// What the two bank listings hold, line by line, built from the records as the bank reader
// gives them.
#include <string>
#include <vector>

#include "bank_reader.hpp"
#include "bank_text.hpp"

namespace plumtest {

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

// The printer listing's bytes: the records, 65 empty lines, the header.
inline std::string printerListingBytes() {
    std::string out;
    for (const plumwick::QuestionRecord& r : bankRecords()) {
        out += printedLine(" " + std::to_string(r.number) + ". " + atLeast(r.question, 100));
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
        const std::vector<std::string> item = {" " + std::to_string(r.number) + "  " + r.question,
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
