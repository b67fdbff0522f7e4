// LPT1 as a print queue of a real print spool, and the --lpt1 choices.
#include "cups/cups_printer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "common/file_printer.hpp"
#include "fault_setup.hpp"
#include "held_document_spool.hpp"
#include "platform/errors.hpp"
#include "print/printer_choice.hpp"
#include "print_spool.hpp"
#include "temp_folder.hpp"

namespace {

const std::string defaultQueue = "pcquiz-test";
const std::string otherQueue = "pcquiz-other";
// Bigger than any job of the programs (a bank listing is some 60 kB), smaller than the job
// the send-failure test makes.
constexpr long requestLimit_bytes = 1 << 20;

// A screen row as the page copy reads it: a box corner, a run of lines, the far corner.
std::string boxRow() { return "\xDA" + std::string(78, '\xC4') + "\xB7"; }
std::string boxRowUtf8() {
    std::string line = "┌";
    for (int i = 0; i < 78; ++i) line += "─";
    return line + "╖";
}

using faults::machineText;

class CupsPrinterTest : public support::PrintSpoolTest {
protected:
    void SetUp() override {
        PrintSpoolTest::SetUp();
        if (!IsSkipped()) startSpool(defaultQueue, otherQueue, requestLimit_bytes);
    }

    // A printer channel on LPT1 as the launcher sets it up.
    pc::Printer printerFor(const std::optional<std::string>& lpt1Option) {
        pc::Printer printer;
        printer.setSink(pc::makePrinterSink(lpt1Option));
        return printer;
    }
};

TEST_F(CupsPrinterTest, EachJobIsOneSpoolJobOfUtf8TextOnTheDefaultQueue) {
    pc::Printer printer = printerFor(std::nullopt);
    printer.send(boxRow());  // a full row: the channel ends the line itself
    printer.send("\xB3 Answer b \xB3");
    printer.sendLine("");
    printer.sendLine("");
    printer.endJob();
    printer.sendLine("P L U M W I C K - by Vantreel");
    printer.endJob();

    EXPECT_EQ(printed(defaultQueue), (std::vector<std::string>{boxRowUtf8() + "\r\n│ Answer b │\r\n\r\n",
                                                               "P L U M W I C K - by Vantreel\r\n"}));
    EXPECT_TRUE(printed(otherQueue).empty());
}

TEST_F(CupsPrinterTest, CupsNameChoosesTheQueueAndCupsAloneTheDefault) {
    const struct {
        std::string option;
        std::string queue;
    } cases[] = {{"cups:" + otherQueue, otherQueue}, {"cups:", defaultQueue}};
    for (const auto& c : cases) {
        pc::Printer printer = printerFor(c.option);
        printer.sendLine("to " + c.queue);
        printer.endJob();
    }
    EXPECT_EQ(printed(otherQueue), std::vector<std::string>{"to " + otherQueue + "\r\n"});
    EXPECT_EQ(printed(defaultQueue), std::vector<std::string>{"to " + defaultQueue + "\r\n"});
}

TEST_F(CupsPrinterTest, ACancelledJobNeverReachesTheSpool) {
    pc::Printer printer = printerFor(std::nullopt);
    printer.sendLine("broken off");
    printer.cancelJob();
    printer.sendLine("next copy");
    printer.endJob();
    printer.endJob();  // an empty job makes no spool job either

    EXPECT_EQ(printed(defaultQueue), std::vector<std::string>{"next copy\r\n"});
    EXPECT_EQ(server->jobs(defaultQueue).size(), 1u);
}

TEST_F(CupsPrinterTest, NoPrinterToBeFoundIsADeviceTimeoutAtTheFirstByte) {
    pc::Printer unknown = printerFor("cups:no-such-queue");
    EXPECT_EQ(machineText([&] { unknown.send("x"); }), "Device timeout");

    // The queue is looked up for every job: one added later is found by the next copy.
    pc::Printer late = printerFor("cups:pcquiz-late");
    EXPECT_EQ(machineText([&] { late.sendLine("first copy"); }), "Device timeout");
    late.cancelJob();
    server->addQueue("pcquiz-late");
    late.sendLine("second copy");
    late.endJob();
    EXPECT_EQ(printed("pcquiz-late"), std::vector<std::string>{"second copy\r\n"});

    server->removeQueue(defaultQueue);  // the default goes with it
    pc::Printer noDefault = printerFor(std::nullopt);
    EXPECT_EQ(machineText([&] { noDefault.sendLine("x"); }), "Device timeout");

    server->stop();
    pc::Printer noScheduler = printerFor("cups:" + otherQueue);
    EXPECT_EQ(machineText([&] { noScheduler.sendLine("x"); }), "Device timeout");
}

TEST_F(CupsPrinterTest, AFailureIsExplainedInOneLineInTheHostsTerms) {
    std::vector<std::string> lines;
    auto printerReporting = [&](const std::optional<std::string>& option) {
        pc::Printer printer;
        printer.setSink(pc::makePrinterSink(option, "test", [&](const std::string& line) { lines.push_back(line); }));
        return printer;
    };
    pc::Printer unknown = printerReporting("cups:no-such-queue");
    EXPECT_EQ(machineText([&] {
                  unknown.send("x");
                  unknown.send("y");  // the same job: said once
              }),
              "Device timeout");
    unknown.cancelJob();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no printer named no-such-queue"), std::string::npos) << lines[0];

    // A queue that turns jobs away says so, with how to take them again.
    ASSERT_EQ(std::system(("cupsreject " + otherQueue + " >/dev/null 2>&1").c_str()), 0);
    pc::Printer refusing = printerReporting("cups:" + otherQueue);
    EXPECT_NE(machineText([&] {
                  refusing.sendLine("x");
                  refusing.endJob();
              }),
              "no failure");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("is not accepting jobs"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("cupsaccept " + otherQueue), std::string::npos) << lines[1];

    server->removeQueue(defaultQueue);  // the default goes with it
    pc::Printer noDefault = printerReporting(std::nullopt);
    EXPECT_EQ(machineText([&] { noDefault.sendLine("x"); }), "Device timeout");
    ASSERT_EQ(lines.size(), 3u);
    for (const char* part : {"no default printer", "lpoptions -d NAME", "--lpt1 FILE"})
        EXPECT_NE(lines[2].find(part), std::string::npos) << lines[2];
}

TEST_F(CupsPrinterTest, ASpoolThatGoesAwayInTheMiddleOfAJobIsSaidToHaveStoppedAnswering) {
    // The queue was found at the job's first byte; the spool is gone by the job's end. Its
    // queue is no more missing than the default is.
    for (const std::optional<std::string>& option :
         {std::optional<std::string>("cups:" + otherQueue), std::optional<std::string>(std::nullopt)}) {
        faults::HeldDocumentSpool goingAway(server->socketPath(), faults::HeldDocumentSpool::AtJob::goAway);
        setenv("CUPS_SERVER", goingAway.socketPath().c_str(), 1);
        cupsSetServer(goingAway.socketPath().c_str());
        std::vector<std::string> lines;
        pc::Printer printer;
        printer.setSink(pc::makePrinterSink(option, "test", [&](const std::string& line) { lines.push_back(line); }));
        printer.sendLine("a page");
        const std::string endText = machineText([&] { printer.endJob(); });
        setenv("CUPS_SERVER", server->socketPath().c_str(), 1);
        cupsSetServer(server->socketPath().c_str());
        const std::string what = option.value_or("the default");
        EXPECT_EQ(goingAway.held(), 1) << what << ": the spool went away at the job";
        EXPECT_NE(endText, "no failure") << what;
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_EQ(lines[0], "LPT1: the print server stopped answering; or print to a file with --lpt1 FILE") << what;
    }
}

TEST_F(CupsPrinterTest, NamesInAPrintersFailureHaveTheirControlBytesEscaped) {
    std::vector<std::string> lines;
    pc::Printer printer;
    printer.setSink(
        pc::makePrinterSink("cups:q\x1b]0;x\x07", "test", [&](const std::string& line) { lines.push_back(line); }));
    EXPECT_EQ(machineText([&] { printer.sendLine("x"); }), "Device timeout");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no printer named q\\x1b]0;x\\x07 "), std::string::npos) << lines[0];
}

TEST_F(CupsPrinterTest, AFailureWhileSendingCancelsTheJobAndThePrinterGoesOn) {
    pc::Printer printer = printerFor(std::nullopt);
    const std::string line(79, 'x');
    for (long sent = 0; sent <= 2 * requestLimit_bytes; sent += 81) printer.sendLine(line);
    EXPECT_EQ(machineText([&] { printer.endJob(); }), "Device I/O error");

    printer.sendLine("after the failure");
    printer.endJob();

    EXPECT_EQ(printed(defaultQueue), std::vector<std::string>{"after the failure\r\n"});
    const auto jobs = server->jobs(defaultQueue);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED) << "the broken job is cancelled, not left waiting";
    EXPECT_EQ(jobs[1].state, IPP_JSTATE_COMPLETED);
}

TEST_F(CupsPrinterTest, AJobTheSpoolTookButNeverGotTheDocumentOfIsCancelledAfterTheDeadline) {
    // The spool makes the job and then takes nothing more on that connection: the printer
    // gives up at the deadline, and the job must not stay behind waiting for its document,
    // holding up the queue.
    faults::HeldDocumentSpool held(server->socketPath());
    setenv("CUPS_SERVER", held.socketPath().c_str(), 1);
    cupsSetServer(held.socketPath().c_str());
    pc::Printer printer = printerFor(std::nullopt);
    printer.setWaiter([](int) {});
    printer.sendLine("a page the spool never gets");
    const std::string endText = machineText([&] { printer.endJob(); });
    setenv("CUPS_SERVER", server->socketPath().c_str(), 1);
    cupsSetServer(server->socketPath().c_str());
    EXPECT_EQ(endText, "Device timeout");
    ASSERT_EQ(held.held(), 1) << "the job was made and its document held back";

    // The printer's helper cancels on a connection of its own after the program went on.
    std::vector<support::SpoolJob> jobs;
    for (int tries = 0; tries < 100; ++tries) {
        jobs = server->jobs(defaultQueue);
        if (jobs.size() == 1 && jobs[0].state == IPP_JSTATE_CANCELED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED) << "the job left without its document is cancelled";

    printer.sendLine("the next copy");
    printer.endJob();
    EXPECT_EQ(printed(defaultQueue), std::vector<std::string>{"the next copy\r\n"});
}

TEST_F(CupsPrinterTest, TheSpoolsTextFilterPrintsTheBoxesAndOneLinePerLine) {
    // A queue for a plain text printer in code page 437: what arrives there is the text as
    // the filter understood it, back in the machine's own bytes.
    server->addCodePage437TextQueue("pcquiz-text");
    pc::Printer printer = printerFor("cups:pcquiz-text");
    printer.sendLine("\xDA\xC4\xB7 Question 1");
    printer.sendLine("");
    printer.sendLine("");
    printer.sendLine("\xC0\xC4\xBD after two empty lines");
    printer.endJob();

    const auto jobs = printed("pcquiz-text");
    ASSERT_EQ(jobs.size(), 1u) << server->logText();
    // The text printer's page has margins: lines are indented, the page starts lower down.
    std::vector<std::string> lines;
    const std::string& text = jobs[0];
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = text.substr(start, end - start);
        line.erase(0, line.find_first_not_of(' '));
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {"\xDA\xC4\xB7 Question 1", "", "", "\xC0\xC4\xBD after two empty lines"};
    const auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "printed: " << text;
}

TEST(PrinterChoice, AFileOptionCapturesTheMachinesBytesUnchanged) {
    const support::TempFolder temp;
    const auto& folder = temp.path();
    const auto file = folder / "lpt1.prn";
    std::ofstream(file) << "an earlier run";
    {
        pc::Printer printer;
        printer.setSink(pc::makePrinterSink(file.string()));
        printer.send(boxRow());
        printer.sendLine("\xB3");
        printer.endJob();
    }
    EXPECT_EQ(support::readFile(file), boxRow() + "\r\n\xB3\r\n");
    EXPECT_THROW(pc::makePrinterSink((folder / "missing" / "lpt1.prn").string()), pc::DeviceError);
}

TEST(PrinterChoice, ACaptureFileHoldsEveryJobWholeAndAJobThatCannotGoInIsTakenOutAgain) {
    support::TempFolder folder;
    const auto file = folder.path() / "lpt1.prn";
    std::vector<std::string> reports;
    pc::FilePrinter capture(file, [&](const std::string& what) { reports.push_back(what); });
    capture.write("page one\r\n");
    EXPECT_EQ(support::readFile(file), "") << "a job shows when it ends";
    capture.endJob();
    EXPECT_EQ(support::readFile(file), "page one\r\n");
    {
        const faults::FileSizeLimit limit(4096);
        capture.write(std::string(8192, 'x'));
        EXPECT_EQ(machineText([&] { capture.endJob(); }), "Device I/O error");
    }
    EXPECT_EQ(support::readFile(file), "page one\r\n");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], file.string() + ": File too large");
    capture.write("the listing, broken off\r\n");
    capture.cancelJob();  // what was sent stays sent
    EXPECT_EQ(support::readFile(file), "page one\r\nthe listing, broken off\r\n");
}

// A spool that takes the connection and never answers, for this thread and its helpers.
class SilentSpool : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("CUPS_SERVER");
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("CUPS_SERVER", server.socketPath().c_str(), 1);
        cupsSetServer(server.socketPath().c_str());
    }
    void TearDown() override {
        cupsSetServer(nullptr);
        if (saved) {
            setenv("CUPS_SERVER", saved->c_str(), 1);
        } else {
            unsetenv("CUPS_SERVER");
        }
    }
    faults::SilentPrintServer server;
    std::optional<std::string> saved;
};

TEST_F(SilentSpool, ThePrinterIsReportedNotThereAfterTheDeadlineWhileTheHostKeptTheProgramLive) {
    pc::Printer printer;
    int waits = 0;
    printer.setWaiter([&](int) { ++waits; });
    printer.setSink(pc::makePrinterSink(std::string("cups:")));
    EXPECT_EQ(machineText([&] { printer.send("P L U M W I C K"); }), "Device timeout");
    EXPECT_GT(waits, 50) << "the host was asked to keep the window live all through the wait";
}

TEST_F(SilentSpool, AnEndWhileTheSpoolIsWaitedForEndsTheProgramAtOnce) {
    // The queue alone, and inside the launcher's wrappers: the one that explains a failure,
    // and the one that prints to a file when there is nothing to print on (a spool that takes
    // the connection is something).
    const struct {
        const char* what;
        std::optional<std::string> option;
        bool explained;
        bool printoutFile;
    } cases[] = {
        {"a named queue", "cups:queue", false, false},
        {"its failure explained", "cups:queue", true, false},
        {"the default queue, or the printout file", std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pc::Printer printer;
        int waits = 0;
        printer.setWaiter([&](int) {
            if (++waits == 5) throw pc::ProgramEnd{pc::ProgramEnd::Reason::hostClosed, 0};
        });
        std::optional<pc::PrintoutPlace> printout;
        if (c.printoutFile) printout = pc::PrintoutPlace{};
        printer.setSink(pc::makePrinterSink(
            c.option, "test", c.explained ? pc::PrinterReport([](const std::string&) {}) : nullptr, printout));
        EXPECT_THROW(printer.send("x"), pc::ProgramEnd);
        EXPECT_EQ(waits, 5);
    }
}

TEST(PrintableUtf8, PrintableCharactersBecomeUtf8AndOnlyLineControlsStay) {
    const struct {
        std::string cp437;
        std::string utf8;
    } cases[] = {
        {"\xDA\xC4\xB7\xB3\xC0\xBD", "┌─╖│└╜"},
        {"Answer b", "Answer b"},
        {"\x7F\x81\xFF", "⌂ü\u00A0"},
        {std::string("a\r\nb\fc\td", 8), "a\r\nb\fc\td"},
        {std::string("\x00\x07\x1B@\x01\x0E", 6), "@"},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::printableUtf8(c.cp437), c.utf8) << c.utf8;
}

}  // namespace
