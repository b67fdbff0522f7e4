// A player's text in the PC's character set: the file's encoding found, the characters the
// set lacks told with the nearest it has, places counted as an editor counts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player_text.hpp"

namespace {

TEST(PlayerText, UsesUtf8WhenTheFileIsUtf8AndLatin1Otherwise) {
    EXPECT_EQ(pc::encodingOf("plain"), pc::TextEncoding::utf8);
    EXPECT_EQ(pc::encodingOf("caf\xC3\xA9"), pc::TextEncoding::utf8);
    EXPECT_EQ(pc::encodingOf("caf\xE9"), pc::TextEncoding::latin1);
    EXPECT_EQ(pc::encodingOf("\xC0\xAF"), pc::TextEncoding::latin1) << "an overlong form is no UTF-8";
    // é is 130 in code page 437, from either encoding; Windows' quotes at 145-148 are foreign.
    EXPECT_EQ(pc::toCodePage437("caf\xC3\xA9", pc::TextEncoding::utf8).text, "caf\x82");
    EXPECT_EQ(pc::toCodePage437("caf\xE9", pc::TextEncoding::latin1).text, "caf\x82");
    EXPECT_EQ(pc::toCodePage437("a\r\nb\rc\nd", pc::TextEncoding::utf8).text, "a\nb\nc\nd");
}

TEST(PlayerText, ACharacterTheSetLacksIsToldWithTheNearestItHas) {
    struct Case {
        std::string text;
        pc::TextEncoding encoding;
        std::size_t index;
        std::string line;
    };
    const std::vector<Case> cases{
        {"S\xC3\xA3o", pc::TextEncoding::utf8, 1,
         "'\xC3\xA3' is not in the PC's character set; 'a' is the nearest it has"},
        {"\xE2\x80\x9Cyes", pc::TextEncoding::utf8, 0,
         "'\xE2\x80\x9C' is not in the PC's character set; '\"' is the nearest it has"},
        {"it\x92s", pc::TextEncoding::latin1, 2,
         "'\xE2\x80\x99' is not in the PC's character set; ''' is the nearest it has"},
        {"5 \xE2\x82\xAC", pc::TextEncoding::utf8, 2,
         "'\xE2\x82\xAC' is not in the PC's character set; 'EUR' is the nearest it has"},
        {"a\tb", pc::TextEncoding::utf8, 1, "a tab is not in the PC's character set; a blank is the nearest it has"},
        {"\xE2\x98\x83", pc::TextEncoding::utf8, 0, "'\xE2\x98\x83' is not in the PC's character set"},
        {"x\x01", pc::TextEncoding::utf8, 1, "a control character (code 1) is not in the PC's character set"},
        {"\xC2\xA7 3", pc::TextEncoding::utf8, 0, "'\xC2\xA7' is not in the PC's character set"},
    };
    for (const Case& c : cases) {
        const pc::PcText pc = pc::toCodePage437(c.text, c.encoding);
        ASSERT_EQ(pc.foreign.size(), 1u) << c.text;
        EXPECT_EQ(pc.foreign[0].index, c.index) << c.text;
        EXPECT_EQ(pc::foreignCharacterLine(pc.foreign[0]), c.line);
    }
}

TEST(PlayerText, PlacesCountCharactersNotBytesAndPassTheByteOrderMark) {
    const std::string text = "\xEF\xBB\xBFl\xC3\xA9gume\r\nb\xC3\xA9\xC3\xA9x";
    const auto at = [&](std::string_view what) { return pc::placeOf(text, text.find(what), pc::encodingOf(text)); };
    EXPECT_EQ(at("l").column, 1);
    EXPECT_EQ(at("g").column, 3);
    EXPECT_EQ(at("x").line, 2);
    EXPECT_EQ(at("x").column, 4);
    const pc::TextPlace latin = pc::placeOf("\xE9\xE9x", 2, pc::TextEncoding::latin1);
    EXPECT_EQ(latin.column, 3);
}

}  // namespace
