/*
 * Lets a player's own question file take the place of the usual bank, or only checks such a file.
 * settleBank has to run before runGiven: it reads the file and ends the program early with the
 * problems or the check's result. runGiven then reads the same bytes a second time and takes the
 * bank out unasked, relying on that earlier verdict.
 */
#include "bank_options.hpp"

#include <string>

#include "own_bank.hpp"
#include "plumwick.hpp"

namespace plumwick {

namespace {

OwnBank ownBankGiven(const pc::GivenOptions& given, const char* option) {
    const std::string* bytes = given.file(option);
    return bytes ? readOwnBank(*given.value(option), *bytes) : OwnBank{};
}

}  // namespace

pc::OptionTable bankOptions() {
    return {
        .options = {{.name = "--bank",
                     .takesValue = true,
                     .help = {{"--bank FILE", pc::sameForEvery("play the questions of FILE: bank text, or CSV\n"
                                                               "(FILE.csv) as spreadsheets save it")}},
                     .fileLimit_bytes = ownBankLimit_bytes},
                    {.name = "--check-bank",
                     .takesValue = true,
                     .help = {{"--check-bank FILE",
                               pc::sameForEvery("check FILE for --bank: every problem, a line each")}},
                     .fileLimit_bytes = ownBankLimit_bytes}},
        .oneOf = {{"--bank", "--check-bank"}},
    };
}

std::optional<pc::EarlyEnd> settleBank(const pc::GivenOptions& given) {
    const bool check = given.has("--check-bank");
    if (!check && !given.has("--bank")) return std::nullopt;
    // When both options are given, the check wins.
    const char* option = check ? "--check-bank" : "--bank";
    const std::string name = *given.value(option);
    const OwnBank own = ownBankGiven(given, option);
    const std::string lines = pc::problemLines(name, *given.file(option), own.problems);
    // Without a playable bank the problem lines go to the error text, with status 1 for a check
    // and 2 for an attempt to play.
    if (!own.bank) return pc::EarlyEnd{.status = check ? 1 : 2, .err = lines};
    // An empty result means carry on; a playable --bank file prints nothing here.
    if (!check) return std::nullopt;
    return pc::EarlyEnd{.status = 0,
                        .out = name + ": " + std::to_string(own.questionCount) + " questions, ready to play\n"};
}

void runGiven(pc::Console& console, const pc::GivenOptions& given) {
    if (!given.file("--bank")) return run(console);
    OwnBank own = ownBankGiven(given, "--bank");
    // settleBank has let only a bank that plays come this far.
    runOnBank(console, std::move(*own.bank));
}

}  // namespace plumwick
