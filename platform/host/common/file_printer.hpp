#pragma once
// A printer that captures every byte to a file.
#include <filesystem>
#include <fstream>

#include "platform/printer.hpp"

namespace pc {

class FilePrinter : public PrinterSink {
public:
    // Starts the file empty; throws DeviceError when it cannot be opened.
    explicit FilePrinter(const std::filesystem::path& path);
    void write(std::string_view bytes) override;

private:
    std::ofstream out_;
};

}  // namespace pc
