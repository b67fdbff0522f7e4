/*
 * Sends text through pc::Printer into a sink that records it, and compares the exact bytes. The
 * printer itself adds line ends, both for sendLine and after 80 printable characters, and turns
 * trouble into a DeviceError carrying the machine's text. A sink has to be set before sending, or
 * the send fails.
 */
#include "platform/printer.hpp"

#include <gtest/gtest.h>

#include "platform/errors.hpp"

namespace {

// The printer owns the sink, so the sink records into variables it only points to; they must
// outlive it.
struct Capture : pc::PrinterSink {
    std::string* bytes;
    int* jobs;
    Capture(std::string* b, int* j) : bytes(b), jobs(j) {}
    void write(std::string_view b) override { bytes->append(b); }
    void endJob() override { ++*jobs; }
};

// The printer is declared last, so it and its sink are destroyed before the bytes and the job
// count the sink points to.
struct PrinterTest : ::testing::Test {
    std::string bytes;
    int jobs = 0;
    pc::Printer printer;
    void SetUp() override { printer.setSink(std::make_unique<Capture>(&bytes, &jobs)); }
};

TEST_F(PrinterTest, LinesEndInCrLf) {
    printer.sendLine("Answer b");
    printer.sendLine("");
    EXPECT_EQ(bytes, "Answer b\r\n\r\n");
}

TEST_F(PrinterTest, TheChannelBreaksTheLineAfterThe80thPrintableCharacter) {
    printer.send(std::string(160, 'x'));
    EXPECT_EQ(bytes, std::string(80, 'x') + "\r\n" + std::string(80, 'x') + "\r\n");
    bytes.clear();
    printer.sendLine(std::string(80, 'y'));
    EXPECT_EQ(bytes, std::string(80, 'y') + "\r\n\r\n") << "a line of exactly 80 is followed by an empty line";
    bytes.clear();
    printer.sendLine(std::string(100, 'z'));
    EXPECT_EQ(bytes, std::string(80, 'z') + "\r\n" + std::string(20, 'z') + "\r\n");
}

TEST_F(PrinterTest, ControlCodesDoNotCountTowardsTheLineWidth) {
    std::string text(79, 'a');
    text += '\x07';
    // 81 bytes but 80 printable characters: the break comes after this 'b', not before it.
    text += 'b';
    printer.send(text);
    EXPECT_EQ(bytes, text + "\r\n");
}

TEST_F(PrinterTest, BoxDrawingCharactersCountAndPassUnchanged) {
    // Where char is signed these codes are negative, and a plain comparison with a blank would
    // take them for control codes.
    printer.send(std::string(79, '\xC4') + "\xB7");
    EXPECT_EQ(bytes, std::string(79, '\xC4') + "\xB7\r\n");
}

TEST_F(PrinterTest, FailuresCarryTheMachinesTexts) {
    const struct {
        pc::PrinterState state;
        const char* text;
    } cases[] = {{pc::PrinterState::offline, "Device timeout"},
                 {pc::PrinterState::paperOut, "Out of paper"},
                 {pc::PrinterState::fault, "Device fault"}};
    for (const auto& c : cases) {
        printer.setState(c.state);
        try {
            printer.sendLine("x");
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const pc::DeviceError& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    // A printer that is not ready fails before a single byte reaches the sink.
    EXPECT_EQ(bytes, "");
    printer.setState(pc::PrinterState::ready);
    printer.sendLine("x");
    printer.endJob();
    EXPECT_EQ(bytes, "x\r\n");
    EXPECT_EQ(jobs, 1);
}

TEST(Printer, ASinkThatFailsIsADeviceIoErrorAndNoSinkIsATimeout) {
    // Any exception from a sink's write must come out of send as a DeviceError, not as the sink's
    // own type.
    struct Broken : pc::PrinterSink {
        void write(std::string_view) override { throw std::runtime_error("pipe closed"); }
    };
    pc::Printer printer;
    EXPECT_THROW(printer.send("x"), pc::DeviceError);
    printer.setSink(std::make_unique<Broken>());
    try {
        printer.send("x");
        ADD_FAILURE();
    } catch (const pc::DeviceError& e) {
        EXPECT_STREQ(e.what(), "Device I/O error");
    }
}

}  // namespace
