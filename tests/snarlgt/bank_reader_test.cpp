/*
 * Checks how bank text becomes items and how they are read back. loadBank turns each quoted line
 * into an item, readItem returns the one at readPosition and moves on, and rewindBank returns to
 * the start. Failures arrive as pc::FatalError, whose message and place are both checked.
 */
#include "bank_reader.hpp"

#include <gtest/gtest.h>

#include "platform/errors.hpp"

namespace snarlgate {
namespace {

TEST(BankReader, ItemsKeepTheirBlanksAndComeInOrderThroughOnePosition) {
    TextBank bank = loadBank("\"A farmer has 17 sheep,\"\n\" \"\n\"  \"\n\"   indented \"\n\"\"\n");
    EXPECT_EQ(readItem(bank), "A farmer has 17 sheep,");
    EXPECT_EQ(readItem(bank), " ");
    EXPECT_EQ(readItem(bank), "  ");
    EXPECT_EQ(readItem(bank), "   indented ");
    EXPECT_EQ(readItem(bank), "");
    // The position counts items, not characters, and the empty item counts like the others.
    EXPECT_EQ(bank.readPosition, 5u);
}

TEST(BankReader, RewindGoesBackToTheFirstItemFromAnywhere) {
    TextBank bank = loadBank("\"one\"\n\"two\"\n\"three\"");  // no line end after the last item
    readItem(bank);
    readItem(bank);
    rewindBank(bank);
    EXPECT_EQ(readItem(bank), "one");
    EXPECT_EQ(readItem(bank), "two");
    EXPECT_EQ(readItem(bank), "three");
}

TEST(BankReader, ReadingPastTheLastItemIsOutOfData) {
    TextBank bank = loadBank("\"only\"\n");
    readItem(bank);
    try {
        readItem(bank);
        // Reached only if readItem did not throw; FAIL also returns, so the checks after the catch
        // are skipped.
        FAIL() << "read past the end";
    } catch (const pc::FatalError& error) {
        EXPECT_STREQ(error.what(), "Out of DATA");
        EXPECT_EQ(error.place(), "readItem");
    }
    // The failed read leaves the position at the end, and a rewind still works.
    rewindBank(bank);
    EXPECT_EQ(readItem(bank), "only");
}

TEST(BankReader, ALineThatIsNotOneQuotedItemIsASyntaxErrorNamingItsLine) {
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"\"fine\"\nunquoted\n", "bank line 2"},
        {"\"no closing quote\n", "bank line 1"},
        {"\"a\"\n\"b\"\n\"two \" items\"\n", "bank line 3"},
        {"\"a\"\n\n\"b\"\n", "bank line 2"},  // an empty line is no item
        {"\"\n", "bank line 1"},              // a lone quote opens and closes nothing
    };
    for (const auto& c : cases) {
        try {
            // No readItem is needed: bankItems itself must throw, even when good lines come before
            // the bad one. ADD_FAILURE, unlike FAIL, lets the remaining cases run.
            bankItems(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const pc::FatalError& error) {
            EXPECT_STREQ(error.what(), "Syntax error") << c.text;
            EXPECT_EQ(error.place(), c.place) << c.text;
        }
    }
}

}  // namespace
}  // namespace snarlgate
