#include "printout_fallback.hpp"

#include <utility>

#include "common/no_print_queue.hpp"
#include "common/printout_text.hpp"
#include "common/shown_argument.hpp"
#include "platform/output_file.hpp"
#include "printout_file.hpp"

namespace pc {

namespace {

class QueueOrPrintout : public PrinterSink {
public:
    QueueOrPrintout(QueuePrinter queue, const std::string& program, PrintoutPlace place)
        : queue_(std::move(queue)),
          file_(program, std::move(place.lastFolder), std::move(place.ignored)),
          written_(std::move(place.written)) {
        // The queue waits on its spool as the console's host lets this printer wait.
        queue_.sink->setWaiter([this](int max_ms) { waitOutside(max_ms); });
    }

    void write(std::string_view bytes) override {
        if (target_ == Target::file) {
            job_.append(bytes);
            return;
        }
        if (target_ == Target::queue) {
            queue_.sink->write(bytes);
            return;
        }
        // The job's first bytes: the queue looks for its printer.
        try {
            queue_.sink->write(bytes);
            target_ = Target::queue;
        } catch (const NoPrintQueue&) {
            target_ = Target::file;
            job_.append(bytes);
        }
    }

    void endJob() override {
        const Target target = std::exchange(target_, Target::undecided);
        if (target != Target::file) {
            queue_.sink->endJob();
            return;
        }
        std::string text = printoutText(job_);
        job_.clear();
        if (text.empty()) return;
        // The next job starts on a line of its own.
        if (text.back() != '\n') text += '\n';
        if (const int error = file_.add(text); error != 0) {
            fileTrouble_ =
                "LPT1: cannot write the printout " + shownArgument(file_.path().string()) + ": " + systemWords(error);
            fileFailed_ = true;
            throw DeviceError("Device I/O error");
        }
        fileFailed_ = false;
        if (written_) written_(file_.path());
    }

    void cancelJob() override {
        // Broken off, the job is dropped, as the queue drops one.
        target_ = Target::undecided;
        job_.clear();
        queue_.sink->cancelJob();
    }

    std::string trouble() const { return fileFailed_ ? fileTrouble_ : queue_.trouble(); }

private:
    enum class Target { undecided, queue, file };

    QueuePrinter queue_;
    PrintoutFile file_;
    std::function<void(const std::filesystem::path&)> written_;
    Target target_ = Target::undecided;
    std::string job_;  // the job for the file, as sent
    bool fileFailed_ = false;
    std::string fileTrouble_;
};

}  // namespace

QueuePrinter queueOrPrintout(QueuePrinter queue, const std::string& program, PrintoutPlace place) {
    auto sink = std::make_unique<QueueOrPrintout>(std::move(queue), program, std::move(place));
    // The sink outlives every call of the reason: whoever holds the one holds the other.
    const QueueOrPrintout* printer = sink.get();
    return {std::move(sink), [printer] { return printer->trouble(); }};
}

}  // namespace pc
