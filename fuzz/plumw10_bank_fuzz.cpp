// Plumwick's bank reader on any bank text: items come out or the reading ends on one of the
// machine's own errors; a rewind gives the same items again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bank_reader.hpp"
#include "platform/errors.hpp"

namespace {

// Reads the glyph numbers, then records, the way the quiz does, until the bank gives out.
std::vector<std::string> readAll(plumwick::BankReader& reader, bool asRecords) {
    std::vector<std::string> seen;
    try {
        for (int row = 0; row < plumwick::pointerGlyphRows; ++row) seen.push_back(std::to_string(reader.readNumber()));
        for (int records = 0; records < 1000 && asRecords; ++records) {
            plumwick::QuestionRecord record;
            reader.readRecord(record);
            plumwick::padRecord(record);
            if (record.question.size() < plumwick::paddedQuestionLength) std::abort();
            seen.push_back(record.question + record.answer + record.explanation);
            if (record.number == plumwick::endRecordNumber) break;
        }
        for (int items = 0; items < 100000 && !asRecords; ++items) seen.push_back(reader.readText());
    } catch (const pc::FatalError& error) {
        const std::string text = error.what();
        if (text != "Out of DATA" && text != "Syntax error" && text != "Overflow") std::abort();
        seen.push_back(text);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plumwick::BankReader reader(text);
    const std::vector<std::string> first = readAll(reader, true);
    reader.rewindBank();
    if (readAll(reader, true) != first) std::abort();
    reader.rewindBank();
    readAll(reader, false);
    return 0;
}
