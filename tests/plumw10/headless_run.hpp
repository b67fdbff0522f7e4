#pragma once
// Runs a program binary on the headless host and reads back what it left: the text screen
// snapshots cell by cell, the exit record and the process status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/code_page_437.hpp"

namespace headless {

namespace fs = std::filesystem;

inline std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Code page 437 bytes of a UTF-8 text, for writing expected screen texts with the real
// box-drawing characters in them. Unknown characters become '?'.
inline std::string cp437(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        const int byte = pc::unicodeToCp437(code);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0;
    bool operator==(const Cell&) const = default;
};

// An 80 x 25 text screen, rows and columns from 1.
class TextDump {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    TextDump() = default;
    // Every cell `ch` in `attr`.
    TextDump(std::uint8_t ch, std::uint8_t attr) { cells_.fill({ch, attr}); }

    // NAME.txt and NAME.attr as the headless host writes them.
    static std::optional<TextDump> load(const fs::path& base) {
        const fs::path textPath = base.string() + ".txt", attrPath = base.string() + ".attr";
        if (!fs::exists(textPath) || !fs::exists(attrPath)) return std::nullopt;
        TextDump dump;
        std::istringstream text(readWhole(textPath)), attrs(readWhole(attrPath));
        std::string line;
        for (int row = 1; row <= rows && std::getline(text, line); ++row) {
            const std::string codes = cp437(line);
            for (int column = 1; column <= columns && column <= static_cast<int>(codes.size()); ++column)
                dump.at(row, column).ch = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(column - 1)]);
        }
        for (int row = 1; row <= rows && std::getline(attrs, line); ++row) {
            for (int column = 1; column <= columns && 2 * column <= static_cast<int>(line.size()); ++column)
                dump.at(row, column).attr = static_cast<std::uint8_t>(
                    std::stoi(line.substr(static_cast<std::size_t>(2 * (column - 1)), 2), nullptr, 16));
        }
        return dump;
    }

    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // `length` characters from row, column, as code page 437 bytes.
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length && c <= columns; ++c) out += static_cast<char>(at(row, c).ch);
        return out;
    }

    // Writes a code page 437 text from row, column in one attribute, as the screen would.
    void put(int row, int column, const std::string& codes, std::uint8_t attr) {
        for (std::size_t i = 0; i < codes.size() && column + static_cast<int>(i) <= columns; ++i)
            at(row, column + static_cast<int>(i)) = {static_cast<std::uint8_t>(codes[i]), attr};
    }

    // A readable account of where two screens differ: the first few cells, and each row.
    std::string differences(const TextDump& other, int limit = 12) const {
        std::ostringstream out;
        int shown = 0;
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                const Cell& a = at(row, column);
                const Cell& b = other.at(row, column);
                if (a == b) continue;
                if (shown++ >= limit) continue;
                out << "  row " << row << ", column " << column << ": '" << pc::cp437ToUtf8(std::string(1, char(a.ch)))
                    << "' " << std::hex << int(a.attr) << " here, '" << pc::cp437ToUtf8(std::string(1, char(b.ch)))
                    << "' " << int(b.attr) << std::dec << " there\n";
            }
        }
        if (shown > limit) out << "  ... " << shown - limit << " more cells differ\n";
        return out.str();
    }

    bool operator==(const TextDump&) const = default;

private:
    static std::size_t index(int row, int column) {
        if (row < 1 || row > rows || column < 1 || column > columns) throw std::out_of_range("cell off the screen");
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }
    std::array<Cell, rows * columns> cells_{};
};

// What one run left behind.
struct HeadlessRun {
    fs::path outDir;
    int status = -1;       // the process's exit status
    std::string exitText;  // exit.txt without its line end: "program 0" or "script"
    std::string errors;    // what the process wrote to standard error

    bool hasSnap(const std::string& name) const { return fs::exists(outDir / (name + ".txt")); }
    // A text screen snapshot; fails the test when it was not written.
    TextDump snap(const std::string& name) const {
        auto dump = TextDump::load(outDir / name);
        if (!dump) {
            ADD_FAILURE() << "no snapshot '" << name << "' in " << outDir;
            return {};
        }
        return *dump;
    }
};

// A folder for one test's run, named after the test, emptied first.
inline fs::path runFolder(const std::string& tag) {
    std::string name = "run";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    name += "." + tag;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    fs::path folder = fs::temp_directory_path() / "pcquiz-headless" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs `binary --headless SCRIPT --out DIR` with `scriptText` as the script, plus `extraArgs`.
inline HeadlessRun runScriptText(const std::string& binary, const std::string& scriptText,
                         const std::vector<std::string>& extraArgs = {}, const std::string& tag = "0") {
    const fs::path folder = runFolder(tag);
    const fs::path script = folder / "test.script";
    std::ofstream(script, std::ios::binary) << scriptText;
    HeadlessRun run;
    run.outDir = folder / "out";
    std::string command = quoted(binary) + " --headless " + quoted(script.string()) + " --out " +
                          quoted(run.outDir.string());
    for (const std::string& arg : extraArgs) command.append(" ").append(quoted(arg));
    command += " </dev/null >/dev/null 2>" + quoted((folder / "stderr.txt").string());
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readWhole(folder / "stderr.txt");
    // A sanitizer build of the program reports its findings here; any one fails the test.
    if (run.errors.find("Sanitizer") != std::string::npos || run.errors.find("runtime error") != std::string::npos)
        ADD_FAILURE() << binary << " reported:\n" << run.errors;
    run.exitText = readWhole(run.outDir / "exit.txt");
    while (!run.exitText.empty() && (run.exitText.back() == '\n' || run.exitText.back() == '\r'))
        run.exitText.pop_back();
    return run;
}

// The same with a script file from the test data folder.
inline HeadlessRun runScriptFile(const std::string& binary, const fs::path& scriptFile,
                         const std::vector<std::string>& extraArgs = {}) {
    if (!fs::exists(scriptFile)) ADD_FAILURE() << "no script " << scriptFile;
    return runScriptText(binary, readWhole(scriptFile), extraArgs, scriptFile.stem().string());
}

}  // namespace headless
