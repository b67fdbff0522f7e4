#include "temp_folder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

namespace support {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TempFolder::TempFolder(const std::string& tag) {
    // Tests of one binary may run side by side (ctest runs each case as a process of its
    // own), and one test may make several folders: the process and a count tell them apart.
    static int made = 0;
    const auto* unit = ::testing::UnitTest::GetInstance();
    const auto* info = unit->current_test_info();  // none while a suite is being set up
    const auto* suite = unit->current_test_suite();
    std::string name = info    ? std::string(info->test_suite_name()) + "." + info->name()
                       : suite ? std::string(suite->name())
                               : std::string("test");
    if (!tag.empty()) name += "." + tag;
    if (name.size() > 160) name.resize(160);  // a parameterised name may run long
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    path_ =
        fs::temp_directory_path() / ("pcquiz-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty() && !::testing::Test::HasFailure()) fs::remove_all(path_, ignored);
}

}  // namespace support
