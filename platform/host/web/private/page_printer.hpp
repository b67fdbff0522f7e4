#pragma once
// LPT1 in a page: each print job (a page copy, a listing) opens as a text panel beside the
// picture, to print with the browser's dialog or save as a text file.
#include <string>
#include <string_view>

#include "platform/printer.hpp"

namespace pc {

class PagePrinter final : public PrinterSink {
public:
    // `name`: the saved file's name without its extension ("plumw10").
    explicit PagePrinter(std::string name) : name_(std::move(name)) {}
    void write(std::string_view bytes) override { job_.append(bytes); }
    void endJob() override;
    void cancelJob() override { job_.clear(); }

private:
    std::string name_;
    std::string job_;
};

}  // namespace pc
