// A build without the CSV library (the web build's) reads no CSV: the one mistake says so.
#include "platform/csv_table.hpp"

namespace pc {

bool csvBuilt() { return false; }

CsvTable readCsv(std::string_view) {
    CsvTable table;
    table.mistakes.push_back({0, "this build reads no CSV files"});
    return table;
}

}  // namespace pc
