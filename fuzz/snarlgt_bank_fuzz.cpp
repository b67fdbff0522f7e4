// Snarlgate's bank reader on any bank text: a bank of quoted lines or the one "Syntax error",
// and reading past its end is "Out of DATA".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bank_reader.hpp"
#include "platform/errors.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    snarlgate::TextBank bank;
    try {
        bank = snarlgate::loadBank(text);
    } catch (const pc::FatalError& error) {
        if (std::string(error.what()) != "Syntax error") std::abort();
        return 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& item : bank.items)
            if (snarlgate::readItem(bank) != item) std::abort();
        try {
            snarlgate::readItem(bank);
            std::abort();
        } catch (const pc::FatalError& error) {
            if (std::string(error.what()) != "Out of DATA") std::abort();
        }
        snarlgate::rewindBank(bank);
    }
    return 0;
}
