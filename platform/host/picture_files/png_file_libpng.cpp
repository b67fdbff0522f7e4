// PNG files through libpng: the real variant of the picture files.
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/output_file.hpp"
#include "png_file.hpp"

namespace pc {

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// A screen shows at most 256 colours (16 on the text screen), so its picture goes out as
// palette indexes: a third of the bytes to compress, and the same pixels once decoded.
struct IndexedPicture {
    std::vector<png_color> palette;
    std::vector<png_byte> indexes;  // row by row
    // Sixteen colours or fewer (the text screen) take half a byte a pixel: half the bytes to
    // deflate again.
    bool halfBytes = false;
};

// The picture as indexes into its own colours in the order met; false when it has more
// colours than a palette holds.
bool indexPicture(const Picture& picture, IndexedPicture& out) {
    // Open addressing over the 24-bit colour; twice the palette's size keeps probes short.
    constexpr std::size_t slots = 512;
    constexpr std::uint32_t empty = 0xFFFFFFFFu;
    std::array<std::uint32_t, slots> colourAt;
    std::array<png_byte, slots> indexAt{};
    colourAt.fill(empty);
    out.indexes.resize(picture.pixels.size());
    // Plain pointers: stores of bytes may alias anything, so the vectors' own would be read
    // again at every pixel.
    const Rgb* const pixels = picture.pixels.data();
    png_byte* const indexes = out.indexes.data();
    const std::size_t count = picture.pixels.size();
    std::uint32_t last = empty;
    png_byte lastIndex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Rgb p = pixels[i];
        const std::uint32_t colour = (std::uint32_t{p.red} << 16) | (std::uint32_t{p.green} << 8) | p.blue;
        if (colour != last) {
            std::size_t slot = (colour * 2654435761u) >> 23;  // 9 bits: 0..511
            while (colourAt[slot] != colour && colourAt[slot] != empty) slot = (slot + 1) % slots;
            if (colourAt[slot] == empty) {
                if (out.palette.size() == PNG_MAX_PALETTE_LENGTH) return false;
                colourAt[slot] = colour;
                indexAt[slot] = static_cast<png_byte>(out.palette.size());
                out.palette.push_back(png_color{p.red, p.green, p.blue});
            }
            last = colour;
            lastIndex = indexAt[slot];
        }
        indexes[i] = lastIndex;
    }
    return true;
}

// The picture's bytes as a PNG file; false when the encoder gives up.
bool encodePng(const Picture& picture, std::string& bytes) {
    // Made before the encoder can jump back past it, so it is always freed.
    IndexedPicture indexed;
    const bool paletted = indexPicture(picture, indexed);
    indexed.halfBytes = paletted && indexed.palette.size() <= 16;
    std::vector<png_byte> row(paletted ? (picture.width_px + 1) / 2 : static_cast<std::size_t>(picture.width_px) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendToBuffer, noFlush);
    // Screens are long runs of one colour: deflate's quickest level on unfiltered rows packs
    // them nearly as tightly as the defaults, in a fraction of the time.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, paletted ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px), static_cast<png_uint_32>(picture.height_px),
                 indexed.halfBytes ? 4 : 8, paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted) png_set_PLTE(png, info, indexed.palette.data(), static_cast<int>(indexed.palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < picture.height_px; ++y) {
        const png_byte* indexes =
            paletted ? indexed.indexes.data() + static_cast<std::size_t>(y) * picture.width_px : nullptr;
        if (paletted && indexed.halfBytes) {
            // Two pixels a byte, the left one in the high half.
            for (int x = 0; x < picture.width_px; ++x)
                row[x / 2] = static_cast<png_byte>(x % 2 ? row[x / 2] | indexes[x] : indexes[x] << 4);
            png_write_row(png, row.data());
            continue;
        }
        if (paletted) {
            png_write_row(png, indexes);
            continue;
        }
        for (int x = 0; x < picture.width_px; ++x) {
            const Rgb p = picture.at(x, y);
            row[x * 3] = p.red, row[x * 3 + 1] = p.green, row[x * 3 + 2] = p.blue;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& path, const Picture& picture, std::string* why) {
    return writePng(OutputFile(path), picture, why);
}

bool writePng(OutputFile file, const Picture& picture, std::string* why) {
    std::string bytes;
    if (!encodePng(picture, bytes)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    if (file.write(bytes) && file.commit()) return true;
    if (why) *why = file.why();
    return false;
}

bool pngWritable() { return true; }

}  // namespace pc
