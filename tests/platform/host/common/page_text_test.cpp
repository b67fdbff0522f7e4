// The page as text for players who do not see it: frames and the pointer's arrow are not
// read, drawn texts come in reading order whatever order they were drawn in, and a host can
// tell a typed-key wait from the polls around it.
#include "common/page_text.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "temp_folder.hpp"

namespace {

// Types its keys one a keyboard query and notes, for each query, whether the program was
// waiting for typed keys then.
class TypingHost : public pc::Host {
public:
    explicit TypingHost(std::string keys) : keys_(keys.begin(), keys.end()) {}
    void inputQuery(pc::Console& console, pc::InputQueryKind kind) override {
        if (kind != pc::InputQueryKind::keyboard) return;
        typedKeyReads.push_back(console.readingTypedKeys());
        if (!keys_.empty()) {
            console.keyboard.press(pc::keyForCharacter(keys_.front()));
            keys_.pop_front();
        }
    }
    void speakerWait(pc::Console&) override {}
    double secondsSinceMidnight() override { return 0; }
    std::vector<bool> typedKeyReads;

private:
    std::deque<char> keys_;
};

struct Page {
    support::TempFolder folder;
    TypingHost host;
    pc::Console console;
    explicit Page(std::string keys = "")
        : host(std::move(keys)), console(host, pc::ConsoleSettings{folder.path() / "drive_c", true}) {}
};

TEST(PageText, TextScreenReadsWithoutFramesAndPointer) {
    Page page;
    pc::TextScreen& text = page.console.text;
    text.locate(3, 10);
    text.write("\xDA\xC4\xC4\xC4\xC4\xBF");
    text.locate(4, 10);
    text.write("\xB3 next \xB3   QUESTION    12");
    text.locate(5, 10);
    text.write("\xC0\xC4\xC4\xC4\xC4\xD9");
    text.locate(7, 1);
    text.write("Caf\x82 \x9C");  // code page 437 letters read as themselves
    // The pointer drawn over the "n" of "next" reads as the "n" it covers.
    page.console.mouse.moveTo(12 * 8, 3 * 8);
    page.console.mouse.show();
    ASSERT_NE(text.charAt(4, 13), 'n');
    EXPECT_EQ(pc::pageText(page.console), (std::vector<std::string>{"next QUESTION 12", "Café £"}));
}

TEST(PageText, WordsSpeltOutReadAsWords) {
    struct Case {
        const char* shown;
        const char* read;
    };
    for (const Case& c :
         {Case{"P r o g r e s s i v e   s c o r e  ", "Progressive score"},
          Case{"or d   b    C O R R E C T  beep", "or d b CORRECT beep"}, Case{"a Mercury", "a Mercury"},
          Case{"a b", "a b"}, Case{"x = a + b", "x = a + b"}, Case{"Click a,b,c, or d", "Click a,b,c, or d"},
          Case{"N O w", "NOw"}, Case{"ab c d", "ab c d"},
          Case{"\x8E b c",
               "\xC3\x84"
               "bc"}}) {
        Page page;
        page.console.text.locate(1, 1);
        page.console.text.write(c.shown);
        EXPECT_EQ(pc::pageText(page.console), (std::vector<std::string>{c.read})) << c.shown;
    }
}

TEST(PageText, DrawnTextInReadingOrder) {
    Page page;
    page.console.setMode(pc::DisplayMode::graphics320x200);
    pc::PageGuide& guide = page.console.guide;
    guide.addDrawnText("answer a", 25, 50);
    guide.addDrawnText("2", 296, 176);
    guide.addDrawnText("Which is  heavier?", 0, 1);
    guide.addDrawnText("next", 16, 120);
    guide.addDrawnText("question", 0, 176);
    EXPECT_EQ(pc::pageText(page.console),
              (std::vector<std::string>{"Which is heavier?", "answer a", "next", "question 2"}));
    // A text drawn over the same spot replaces the old; a wipe leaves nothing to read.
    guide.addDrawnText("answer b", 25, 50);
    EXPECT_EQ(pc::pageText(page.console)[1], "answer b");
    guide.clearDrawnText();
    EXPECT_TRUE(pc::pageText(page.console).empty());
    // A button's letter a little above its answer, and a caption beside a line, are read on
    // that line; a character's height down is the next line.
    guide.addDrawnText("9.", 25, 50);
    guide.addDrawnText("a", 8, 48);
    guide.addDrawnText("all but 9 die.", 0, 10);
    guide.addDrawnText("EXIT", 284, 8);
    guide.addDrawnText("A farmer has 17 sheep,", 0, 1);
    EXPECT_EQ(pc::pageText(page.console),
              (std::vector<std::string>{"A farmer has 17 sheep, EXIT", "all but 9 die.", "a 9."}));
    // A title and its shadow a pixel off read once; the same words further off are two texts.
    guide.clearDrawnText();
    guide.addDrawnText("by Vantreel", 121, 20);
    guide.addDrawnText("by Vantreel", 120, 21);
    guide.addDrawnText("Have fun!", 0, 100);
    guide.addDrawnText("Have fun!", 200, 100);
    EXPECT_EQ(pc::pageText(page.console), (std::vector<std::string>{"by Vantreel", "Have fun! Have fun!"}));
}

TEST(PageText, ClickPlaceUnderAPosition) {
    pc::PageGuide guide;
    guide.setClickPlaces({{"a", 4, 46, 47, 56}, {"EXIT", 551, 5, 639, 18}});
    struct Case {
        int x, y;
        std::optional<std::size_t> place;
    };
    for (const Case& c : {Case{4, 46, 0}, Case{47, 56, 0}, Case{48, 56, std::nullopt}, Case{3, 50, std::nullopt},
                          Case{600, 10, 1}, Case{639, 19, std::nullopt}})
        EXPECT_EQ(pc::clickPlaceAt(guide, c.x, c.y), c.place) << c.x << "," << c.y;
    const std::uint64_t before = guide.changeCount();
    guide.setClickPlaces({{"a", 4, 46, 47, 56}, {"EXIT", 551, 5, 639, 18}});
    EXPECT_EQ(guide.changeCount(), before) << "the same places set again are no change";
}

TEST(PageText, TypedKeyWaitsAreKnownToTheHost) {
    Page page("xy\rzw");
    // A poll is no typed-key wait; a line read and a key wait are, until they end.
    (void)page.console.keyboard.takeKey();
    EXPECT_EQ(page.console.inputLine("Jump to"), "y");
    (void)page.console.keyboard.takeKey();
    (void)page.console.keyboard.waitKey();
    EXPECT_FALSE(page.console.readingTypedKeys());
    ASSERT_GE(page.host.typedKeyReads.size(), 4u);
    EXPECT_FALSE(page.host.typedKeyReads.front());
    EXPECT_TRUE(page.host.typedKeyReads[1]);
}

}  // namespace
