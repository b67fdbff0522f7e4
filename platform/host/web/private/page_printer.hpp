#pragma once
// LPT1 in a page: each print job (a page copy, a listing) opens as a text panel beside the
// picture, to print with the browser's dialog or save as a text file.
#include <string>
#include <string_view>

#include "platform/printer.hpp"

namespace pc {

// The printer's bytes as the panel's text: code page 437 as UTF-8, each line ended by a
// line feed alone, a form feed a page break (an empty line), other control codes left out.
std::string printoutText(std::string_view bytes);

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
