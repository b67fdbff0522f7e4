/*
 * Maps DOS paths on drive C to a folder of the host and writes files there. Creating a file and
 * making a directory both go through hostPath, which refuses a path that resolves outside the
 * folder. Failures are thrown as DeviceError with DOS texts, but makeDirectory answers false. An
 * open file reads the drive's failing flag through a pointer, so the drive must outlive its files.
 */
#include "platform/drive.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/errors.hpp"

namespace pc {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> splitDosPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        // Empty parts are kept for the caller to skip: "\A\\B" gives "", "A", "", "B".
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool isInside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    // Compared name by name, not as strings, so a root "/data/c" does not take in "/data/c2". The
    // root itself counts as inside.
    auto [end, _] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return end == realRoot.end();
}

}  // namespace

DosFile::DosFile(fs::path path, const bool* failing) : path_(std::move(path)), failing_(failing) {
    // Tested before the open, which empties an existing file, so a failing drive leaves the old
    // contents alone.
    if (*failing_) throw DeviceError("Device I/O error");
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) throw DeviceError("Path not found");
}

void DosFile::write(std::string_view bytes) {
    if (*failing_) throw DeviceError("Device I/O error");
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed on each write so that a failure shows in this call and not at close.
    out_.flush();
    if (!out_) throw DeviceError("Disk full");
}

void DosFile::writeLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    write(line);
}

void DosFile::close() {
    if (out_.is_open()) out_.close();
}

Drive::Drive(fs::path root) : root_(std::move(root)) {}

// Paths start at the root with or without a leading backslash: "C:\Quiz\..\NEW.TXT" steps into
// Quiz, back out, and ends at new.txt in the root folder if no such name exists yet.
fs::path Drive::hostPath(std::string_view dosPath) const {
    std::string_view rest = dosPath;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.size() >= 2 && rest[1] == ':') {
        if (std::tolower(static_cast<unsigned char>(rest[0])) != 'c') throw DeviceError("Path not found");
        rest.remove_prefix(2);
    }
    fs::path path = root_;
    int depth = 0;
    for (const std::string& part : splitDosPath(rest)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // depth counts the names below the root, so ".." can undo those but not climb above
            // it.
            if (depth == 0) throw DeviceError("Path not found");
            path = path.parent_path();
            --depth;
            continue;
        }
        if (part.find_first_of(":*?<>|\"") != std::string::npos) throw DeviceError("Path not found");
        // Existing names are found whatever their case, as DOS does; new ones are lower case.
        std::string name = lowerCase(part);
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            for (const auto& entry : fs::directory_iterator(path, ec)) {
                if (lowerCase(entry.path().filename().string()) == name) {
                    name = entry.path().filename().string();
                    break;
                }
            }
        }
        path /= name;
        ++depth;
    }
    // A link inside the drive's folder must not lead out of it.
    if (!isInside(path, root_)) throw DeviceError("Path not found");
    return path;
}

std::unique_ptr<DosFile> Drive::createText(std::string_view dosPath) {
    const fs::path path = hostPath(dosPath);
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) throw DeviceError("Path not found");
    if (fs::is_directory(path, ec)) throw DeviceError("Path/File access error");
    auto file = std::unique_ptr<DosFile>(new DosFile(path, &failing_));
    // Told only once the file is open, so a failed creation gives no notice.
    if (notice_) notice_(dosPath, path);
    return file;
}

bool Drive::makeDirectory(std::string_view dosPath) {
    fs::path path;
    try {
        path = hostPath(dosPath);
    } catch (const DeviceError&) {
        return false;
    }
    std::error_code ec;
    // Makes one level only: the parent must exist, and a name already taken by a file or directory
    // gives false.
    if (fs::exists(path, ec) || !fs::is_directory(path.parent_path(), ec)) return false;
    return fs::create_directory(path, ec);
}

}  // namespace pc
