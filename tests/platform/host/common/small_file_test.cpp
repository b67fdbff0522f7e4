// The files the hosts read for themselves: a small regular file is read whole; anything else
// at its place (a FIFO, a device, a folder, a file too large, a link the host does not follow)
// is no file, found out without waiting, and says why.
#include "common/small_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using pc::LinkAtPlace;

// Passed to readSmallFile as its size limit and used as the length of the longest text accepted
// below: 64 bytes are read, 65 are refused. The expected messages spell out 64, so they must
// change with it.
constexpr std::size_t limit = 64;

// What a read finds: the text read, or why there is none ("" when nothing is there at all).
struct Found {
    // An empty optional means no file was read; an empty string is a file of no bytes, which
    // counts as read.
    std::optional<std::string> text;
    std::string why;
};
Found read(const std::string& text) { return {text, ""}; }
Found refused(const std::string& why) { return {std::nullopt, why}; }
// With no text either, only the empty reason tells a missing file from a refused one.
const Found nothing{std::nullopt, ""};

// The temporary stream is closed at the end of the statement, so the text is written out before
// anything reads the file.
void write(const fs::path& place, const std::string& text) { std::ofstream(place, std::ios::binary) << text; }

// Each row makes its place anew for both link modes and checks the reason as well as the text.
TEST(SmallFile, IsReadOnlyWhenItIsASmallRegularFile) {
    const std::string text = "window 1\nplace 1 2\n";
    const std::string whole(limit, 'x');
    const struct {
        const char* name;
        std::function<void(const fs::path& place)> make;
        // In the order the rows give them. The two differ only where the place itself is a
        // symbolic link.
        Found linkIgnored, linkFollowed;
    } cases[] = {
        {"a regular file", [&](const fs::path& p) { write(p, text); }, read(text), read(text)},
        {"an empty file", [](const fs::path& p) { write(p, ""); }, read(""), read("")},
        {"a file of the limit", [&](const fs::path& p) { write(p, whole); }, read(whole), read(whole)},
        {"a file over the limit", [&](const fs::path& p) { write(p, whole + "x"); }, refused("larger than 64 bytes"),
         refused("larger than 64 bytes")},
        {"nothing", [](const fs::path&) {}, nothing, nothing},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, refused("a FIFO, not a regular file"),
         refused("a FIFO, not a regular file")},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, refused("a folder, not a regular file"),
         refused("a folder, not a regular file")},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         refused("a symbolic link, which is not followed"), refused("a device, not a regular file")},
        {"a link to a small file",
         [&](const fs::path& p) {
             // The link below has a relative target, resolved from its own folder: state leads to
             // state.real beside it.
             write(p.string() + ".real", text);
             fs::create_symlink(p.filename().string() + ".real", p);
         },
         refused("a symbolic link, which is not followed"), read(text)},
        {"a link to a FIFO",
         [](const fs::path& p) {
             ::mkfifo((p.string() + ".fifo").c_str(), 0600);
             // Nothing opens the FIFO for writing, so a plain blocking open for reading would hang
             // the test here.
             fs::create_symlink(p.filename().string() + ".fifo", p);
         },
         refused("a symbolic link, which is not followed"), refused("a FIFO, not a regular file")},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
         refused("a symbolic link, which is not followed"), nothing},
        {"a file where its folder should be",
         [](const fs::path& p) {
             write(p.parent_path() / "folder", "");
             // Here folder is a regular file, so following the link fails with "not a directory"
             // instead of "no such file"; that too counts as nothing there.
             fs::create_symlink(p.parent_path() / "folder" / "state", p);
         },
         refused("a symbolic link, which is not followed"), nothing},
    };
    for (const auto& c : cases) {
        for (const LinkAtPlace links : {LinkAtPlace::ignored, LinkAtPlace::followed}) {
            const bool followed = links == LinkAtPlace::followed;
            SCOPED_TRACE(std::string(c.name) + (followed ? ", links followed" : ", links ignored"));
            // A new folder for each mode, because mkfifo, create_directory and create_symlink
            // cannot make a place that already exists.
            const support::TempFolder folder;
            const fs::path place = folder.path() / "state";
            c.make(place);
            const Found& expected = followed ? c.linkFollowed : c.linkIgnored;
            const pc::SmallFileRead got = pc::readSmallFile(place, links, limit);
            // Checked for successful reads too, whose reason must be empty.
            EXPECT_EQ(got.ignored, expected.why);
            // A mismatch ends the test here, so the expected text is not dereferenced while empty.
            ASSERT_EQ(got.file.has_value(), expected.text.has_value());
            if (got.file) {
                EXPECT_EQ(got.file->text, *expected.text);
            }
        }
    }
}

TEST(SmallFile, SaysWhenItWasWrittenAndWhyItIsNotReadInOneLine) {
    const support::TempFolder folder;
    const fs::path place = folder.path() / "renderer";
    write(place, "software llvmpipe\n");
    const auto before = std::chrono::system_clock::now();
    // Set through the file clock but compared on the system clock, so a wrong conversion between
    // their epochs would fall outside the 47 to 49 hours allowed around 48.
    fs::last_write_time(place, fs::file_time_type::clock::now() - std::chrono::hours(48));
    const pc::SmallFileRead got = pc::readSmallFile(place);
    ASSERT_TRUE(got.file);
    const auto age = before - got.file->written;
    EXPECT_GT(age, std::chrono::hours(47));
    EXPECT_LT(age, std::chrono::hours(49));

    if (::geteuid() != 0) {  // root reads it anyway
        fs::permissions(place, fs::perms::none);
        EXPECT_FALSE(pc::readSmallFile(place).file);
        // The file still exists, so the reason is the system's error text, not the empty one of a
        // missing file.
        EXPECT_EQ(pc::readSmallFile(place).ignored, "Permission denied");
    }
    // A name that would break the line, or retitle a terminal, is shown escaped.
    EXPECT_EQ(pc::ignoredFileLine("/home/\x1b]2;x\x07/window", "a FIFO, not a regular file"),
              "ignoring /home/\\x1b]2;x\\x07/window: a FIFO, not a regular file");
}

}  // namespace
