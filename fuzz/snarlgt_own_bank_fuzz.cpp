// Snarlgate's own-quiz checker on any file, as CSV (first byte odd) or bank text: never a
// crash, and a bank comes out exactly when the checker has nothing to say, laid out as the
// page flow reads the built-in one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "own_bank.hpp"
#include "platform/file_problems.hpp"

namespace {

void checkPlayable(const snarlgate::OwnBank& own) {
    const int count = own.shape.questionCount;
    if (count < snarlgate::fewestQuestions || count > snarlgate::mostQuestions) std::abort();
    const std::vector<std::string>& items = own.bank->items;
    const std::size_t riddle = own.shape.riddlePages ? snarlgate::riddleLines : 0;
    if (items.size() != 11 * static_cast<std::size_t>(count) + riddle + 11) std::abort();
    for (std::size_t i = items.size() - 11; i < items.size(); ++i)
        if (items[i] != "end") std::abort();
    for (int n = 0; n < count; ++n) {
        const std::size_t first = 11 * static_cast<std::size_t>(n);
        const std::string& answer = items[first + 7];
        if (answer != "a" && answer != "b" && answer != "c") std::abort();
        for (std::size_t i = 0; i < 11; ++i)
            if (items[first + i].size() > (i >= 4 && i < 7 ? 36u : 40u)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool csv = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const snarlgate::OwnBank own = snarlgate::readOwnBank(csv ? "quiz.csv" : "quiz.txt", bytes);
    if (own.bank.has_value() != own.problems.empty()) std::abort();
    if (own.bank) checkPlayable(own);
    const std::string lines = pc::problemLines("quiz", bytes, own.problems);
    if (own.problems.empty() != lines.empty()) std::abort();
    return 0;
}
