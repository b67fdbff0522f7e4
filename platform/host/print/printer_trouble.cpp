#include "printer_trouble.hpp"

#include <string_view>

#include "platform/errors.hpp"

namespace pc {

namespace {

class ExplainedPrinter : public PrinterSink {
public:
    ExplainedPrinter(std::unique_ptr<PrinterSink> sink, std::function<std::string()> why, PrinterReport report)
        : sink_(std::move(sink)), why_(std::move(why)), report_(std::move(report)) {
        // A print queue waits on its spool as the console's host lets this printer wait, so
        // that the window stays live meanwhile.
        sink_->setWaiter([this](int max_ms) { waitOutside(max_ms); });
    }

    void write(std::string_view bytes) override {
        guarded([&] { sink_->write(bytes); });
    }
    void endJob() override {
        guarded([&] { sink_->endJob(); });
        reported_ = false;
    }
    void cancelJob() override {
        sink_->cancelJob();
        reported_ = false;
    }

private:
    template <class Call>
    void guarded(Call call) {
        try {
            call();
        } catch (const DeviceError&) {
            // One line a job: a program that goes on sending after a failure says it once.
            if (!reported_ && report_) report_(why_());
            reported_ = true;
            throw;
        }
    }

    std::unique_ptr<PrinterSink> sink_;
    std::function<std::string()> why_;
    PrinterReport report_;
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<PrinterSink> explainFailures(std::unique_ptr<PrinterSink> sink, std::function<std::string()> why,
                                             PrinterReport report) {
    return std::make_unique<ExplainedPrinter>(std::move(sink), std::move(why), std::move(report));
}

}  // namespace pc
