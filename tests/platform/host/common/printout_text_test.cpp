// The printer's bytes as the page's printout panel and the printout file show them.
#include "common/printout_text.hpp"

#include <gtest/gtest.h>

namespace {

// Runs a table of raw printer bytes through pc::printoutText and compares each result with the
// expected text. CR is dropped, LF stays and a form feed adds one newline, so "\r\n\f" leaves an
// empty line between pages.
struct PrintoutCase {
    const char* what;
    std::string_view bytes;
    const char* text;
};

TEST(PrintoutText, PrinterBytesBecomeThePanelsText) {
    // The split literal ends the escape \x07, which would otherwise take in the b.
    const PrintoutCase cases[] = {
        {"a line ended by CR LF", "question 1.\r\n", "question 1.\n"},
        {"a form feed is a page break", "page one\r\n\fpage two", "page one\n\npage two"},
        {"box drawing in code page 437", "\xda\xc4\xb7", "\u250c\u2500\u2556"},
        {"other control codes are left out",
         "a\x1b\x07"
         "b\tc",
         "abc"},
        {"nothing printed", "", ""},
    };
    for (const PrintoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pc::printoutText(c.bytes), c.text);
    }
}

}  // namespace
