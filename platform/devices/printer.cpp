/*
 * Passes text to a printer sink, breaks lines at the channel's width and turns printer states and
 * sink failures into DeviceError. Text goes through send(), which tracks the column, and then
 * out(), which checks the state before it writes.
 */
#include "platform/printer.hpp"

#include <chrono>
#include <thread>

#include "platform/errors.hpp"

namespace pc {

void PrinterSink::waitOutside(int max_ms) {
    if (waiter_) {
        waiter_(max_ms);
    } else {
        // With no waiter set, the full time is slept.
        std::this_thread::sleep_for(std::chrono::milliseconds(max_ms));
    }
}

void Printer::check() const {
    switch (state_) {
        case PrinterState::ready: break;
        case PrinterState::offline: throw DeviceError("Device timeout");
        case PrinterState::paperOut: throw DeviceError("Out of paper");
        case PrinterState::fault: throw DeviceError("Device fault");
    }
    if (!sink_) throw DeviceError("Device timeout");
}

void Printer::out(std::string_view bytes) {
    check();
    try {
        sink_->write(bytes);
    } catch (const DeviceError&) {
        throw;
    } catch (const std::exception&) {
        throw DeviceError("Device I/O error");
    }
}

void Printer::send(std::string_view text) {
    // Bytes are passed on in runs, with the channel's own line end after every 80th
    // printable character of a line.
    std::string run;
    for (char c : text) {
        run += c;
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r') {
            column_ = 0;
        } else if (code >= 32) {
            // The column carries over between calls: after 79 characters, the first of the next
            // call ends the line. Other control codes take no column.
            if (++column_ == lineWidth) {
                run += "\r\n";
                column_ = 0;
            }
        }
    }
    if (!run.empty()) out(run);
}

void Printer::sendLine(std::string_view text) {
    send(text);
    out("\r\n");
    // The line end went straight to out(), past the counting in send().
    column_ = 0;
}

void Printer::endJob() {
    column_ = 0;
    // The printer state is not checked, so a job can be ended while the printer is offline.
    if (sink_) sink_->endJob();
}

void Printer::cancelJob() {
    column_ = 0;
    if (sink_) sink_->cancelJob();
}

}  // namespace pc
