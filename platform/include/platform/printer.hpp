#pragma once
// The printer channel on LPT1: bytes out with a line width of 80, lines ended by CR LF,
// failures reported with the machine's texts.
#include <memory>
#include <string>
#include <string_view>

namespace pc {

// Where printed bytes go: a capture file, a print spool, ... Throws DeviceError on failure.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // The end of one print job (a page copy, a listing).
    virtual void endJob() {}
    // A job broken off by a failure; what was sent stays sent where the sink cannot take it back.
    virtual void cancelJob() {}
};

enum class PrinterState { ready, offline, paperOut, fault };

class Printer {
public:
    static constexpr int lineWidth = 80;

    void setSink(std::unique_ptr<PrinterSink> sink) { sink_ = std::move(sink); }
    void setState(PrinterState state) { state_ = state; }
    PrinterState state() const { return state_; }

    // Sends text with no line end of its own; after the 80th printable character (code 32
    // or above) of a line the channel ends the line itself. Throws DeviceError with
    // "Device timeout", "Out of paper", "Device fault" or "Device I/O error".
    void send(std::string_view text);
    // Sends text and a line end (CR LF).
    void sendLine(std::string_view text);
    // The job is complete / broken off.
    void endJob();
    void cancelJob();

private:
    void check() const;
    void out(std::string_view bytes);

    std::unique_ptr<PrinterSink> sink_;
    PrinterState state_ = PrinterState::ready;
    int column_ = 0;
};

}  // namespace pc
