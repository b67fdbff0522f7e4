#include "file_printer.hpp"

#include "platform/errors.hpp"

namespace pc {

FilePrinter::FilePrinter(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw DeviceError("Device timeout");
}

void FilePrinter::write(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.flush();
    if (!out_) throw DeviceError("Device I/O error");
}

}  // namespace pc
