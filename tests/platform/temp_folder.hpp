#pragma once
// A fresh folder for one test, removed afterwards, and what a file in it holds.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// Every byte of the file; empty when there is none.
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("pcquiz-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
