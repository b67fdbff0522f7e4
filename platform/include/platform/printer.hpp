#pragma once
// The printer channel on LPT1: bytes out with a line width of 80, lines ended by CR LF,
// failures reported with the machine's texts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

// Where printed bytes go: a capture file, a print spool, ... Throws DeviceError on failure.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // How the sink waits on something outside (a print spool): the console's host keeps its
    // picture live meanwhile. The call may throw ProgramEnd.
    void setWaiter(std::function<void(int max_ms)> waiter) { waiter_ = std::move(waiter); }
    virtual void write(std::string_view bytes) = 0;
    // The end of one print job (a page copy, a listing).
    virtual void endJob() {}
    // A job broken off by a failure; what was sent stays sent where the sink cannot take it back.
    virtual void cancelJob() {}

protected:
    // Sleeps at most `max_ms` through the waiter, or plainly without one.
    void waitOutside(int max_ms);

private:
    std::function<void(int max_ms)> waiter_;
};

enum class PrinterState { ready, offline, paperOut, fault };

class Printer {
public:
    static constexpr int lineWidth = 80;

    void setSink(std::unique_ptr<PrinterSink> sink) {
        sink_ = std::move(sink);
        if (sink_ && waiter_) sink_->setWaiter(waiter_);
    }
    // How a sink waits on what is outside the console (see PrinterSink::setWaiter).
    void setWaiter(std::function<void(int max_ms)> waiter) {
        waiter_ = std::move(waiter);
        if (sink_) sink_->setWaiter(waiter_);
    }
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
    std::function<void(int max_ms)> waiter_;
    PrinterState state_ = PrinterState::ready;
    int column_ = 0;
};

}  // namespace pc
