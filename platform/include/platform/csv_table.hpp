#pragma once
// A table as spreadsheets save it (CSV): rows of fields, each with the place in the file where
// it starts, so that whoever reads the table can say where a mistake stands. Read strictly: a
// double quote inside an unquoted field, or a quoted field that never ends, is a mistake, not
// the rest of the file swallowed into one field.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct CsvField {
    std::string text;    // the field's bytes, its quotes taken off and doubled quotes single
    std::size_t at = 0;  // offset in the file of its first byte (its opening quote, if quoted)
};

struct CsvRow {
    std::vector<CsvField> fields;
    std::size_t at = 0;   // offset of the row's first field
    bool broken = false;  // a mistake stands in it: its fields are those read before the mistake
};

struct CsvMistake {
    std::size_t at = 0;  // offset in the file
    std::string what;    // in a spreadsheet user's words
};

struct CsvTable {
    std::vector<CsvRow> rows;  // lines with no field at all hold no row
    std::vector<CsvMistake> mistakes;
};

// Whether this build reads CSV at all (a build without the CSV library reads none).
bool csvBuilt();

// The table in `bytes`: fields separated by commas, or by semicolons when the first line has
// more of those (as spreadsheets in some languages save it), rows by line ends (LF, CR LF or
// CR). A byte-order mark at the start is passed over. After a mistake the reading goes on with
// the next line, so that one stray quote costs one row. A build that reads no CSV gives no
// rows and one mistake at offset 0 that says so.
CsvTable readCsv(std::string_view bytes);

// Whether a file's name says it holds CSV: it ends in ".csv", in any case.
inline bool hasCsvName(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ending(name.substr(name.size() - 4));
    for (char& c : ending)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ending == ".csv";
}

// Whether a row holds nothing but blanks (a spreadsheet saves its empty rows so).
inline bool isBlankRow(const CsvRow& row) {
    for (const CsvField& field : row.fields)
        if (field.text.find_first_not_of(" \t\r\n") != std::string::npos) return false;
    return true;
}

// Whether the row names its columns, as a table may begin: its field `column` holds a word of
// letters where a row of data holds one letter or none ("answer" where a question has "b").
inline bool isColumnNames(const CsvRow& row, std::size_t column) {
    if (row.fields.size() <= column) return false;
    std::size_t letters = 0;
    for (char c : row.fields[column].text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != ' ') return false;
        letters += letter;
    }
    return letters >= 2;
}

// Where in the file byte `index` of `field`'s text stands: past its opening quote, a doubled
// quote counting as the one it stands for.
inline std::size_t csvOffsetOf(std::string_view bytes, const CsvField& field, std::size_t index) {
    std::size_t at = field.at;
    const bool quoted = at < bytes.size() && bytes[at] == '"';
    if (quoted) ++at;
    for (std::size_t i = 0; i < index && at < bytes.size(); ++i) at += quoted && bytes[at] == '"' ? 2 : 1;
    return at;
}

}  // namespace pc
