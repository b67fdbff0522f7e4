// The CSV tables read with libcsv in its strict mode. The parser is fed a byte at a time, so
// that each field it hands back is known by the place where it began.
#include <csv.h>

#include "platform/csv_table.hpp"

namespace pc {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t none = std::string_view::npos;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Semicolons when the first line holds more of them than commas.
unsigned char separatorOf(std::string_view bytes) {
    const std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::size_t commas = 0, semicolons = 0;
    for (char c : first) {
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

struct Reading {
    CsvTable table;
    CsvRow row;
    std::size_t fieldAt = none;  // where the field being read began
    std::size_t byteAt = 0;      // the byte being fed
    bool rowOpen = false;        // a byte of the row has been fed since the last row ended
};

void fieldRead(void* field, std::size_t length, void* data) {
    auto& r = *static_cast<Reading*>(data);
    const std::size_t at = r.fieldAt == none ? r.byteAt : r.fieldAt;
    if (r.row.fields.empty()) r.row.at = at;
    r.row.fields.push_back({std::string(static_cast<const char*>(field), length), at});
    r.fieldAt = none;
}

void rowRead(int, void* data) {
    auto& r = *static_cast<Reading*>(data);
    r.table.rows.push_back(std::move(r.row));
    r.row = {};
    r.fieldAt = none;
    r.rowOpen = false;
}

// A parser in strict mode, freed however the reading ends.
struct Parser {
    explicit Parser(unsigned char separator) { start(separator); }
    ~Parser() { csv_free(&p); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    void start(unsigned char separator) {
        csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&p, separator);
    }
    void restart(unsigned char separator) {
        csv_free(&p);
        start(separator);
    }
    csv_parser p{};
};

// What the strict parser refused at `at`: a quote in an unquoted field, or something other
// than a separator after a quoted field's closing quote, which is almost always a quote inside
// the field that was not written twice.
std::string refusedAt(std::string_view bytes, std::size_t at) {
    if (bytes[at] == '"') return "a double quote inside a field that does not start with one";
    return "a double quote inside a quoted field must be written twice";
}

}  // namespace

bool csvBuilt() { return true; }

CsvTable readCsv(std::string_view bytes) {
    Reading r;
    const unsigned char separator = separatorOf(bytes);
    Parser parser(separator);
    std::size_t i = bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        r.byteAt = i;
        if (r.fieldAt == none && !isBlank(c) && !(isLineEnd(c) && !r.rowOpen)) r.fieldAt = i;
        if (!isLineEnd(c)) r.rowOpen = true;
        if (csv_parse(&parser.p, &bytes[i], 1, fieldRead, rowRead, &r) == 1) {
            ++i;
            continue;
        }
        r.table.mistakes.push_back({i, refusedAt(bytes, i)});
        // The row with the mistake is kept as broken; the reading starts afresh on the next line.
        if (r.row.fields.empty()) r.row.at = r.fieldAt == none ? i : r.fieldAt;
        r.row.broken = true;
        rowRead(0, &r);
        i = bytes.find('\n', i);
        i = i == none ? bytes.size() : i + 1;
        parser.restart(separator);
    }
    r.byteAt = bytes.size();
    const std::size_t openField = r.fieldAt;
    if (csv_fini(&parser.p, fieldRead, rowRead, &r) != 0) {
        r.table.mistakes.push_back({openField == none ? bytes.size() : openField,
                                    "this quoted field never ends: its closing double quote is missing"});
        if (r.row.fields.empty()) r.row.at = openField == none ? bytes.size() : openField;
        r.row.broken = true;
        rowRead(0, &r);
    }
    return std::move(r.table);
}

}  // namespace pc
