#pragma once
// A fresh folder for one test, named after the test, and what a file holds.
#include <filesystem>
#include <string>

namespace support {

// Every byte of the file; empty when there is none.
std::string readFile(const std::filesystem::path& path);

// A folder made empty for the test that builds it, named after the test (and `tag`, when
// given) under the system's temporary folder. It goes with the object unless the test has
// failed: a failure leaves its files to look at.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "");
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&&) = delete;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace support
