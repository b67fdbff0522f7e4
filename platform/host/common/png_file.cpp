#include "png_file.hpp"

// PCQUIZ_WITH_PNG: built with libpng. Without it the hosts keep every other dump and say
// why a PNG file asked for is not written.
#if PCQUIZ_WITH_PNG
#include <png.h>

#include <vector>

#include "platform/output_file.hpp"
#endif

namespace pc {

#if PCQUIZ_WITH_PNG

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// The picture's bytes as a PNG file; false when the encoder gives up.
bool encodePng(const Picture& picture, std::string& bytes) {
    // Made before the encoder can jump back past it, so it is always freed.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width_px) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendToBuffer, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px), static_cast<png_uint_32>(picture.height_px), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height_px; ++y) {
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
    std::string bytes;
    if (!encodePng(picture, bytes)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    OutputFile file(path);
    if (file.write(bytes) && file.commit()) return true;
    if (why) *why = file.why();
    return false;
}

bool pngWritable() { return true; }

#else

bool writePng(const std::filesystem::path&, const Picture&, std::string* why) {
    if (why) *why = "this build writes no PNG files (it was built without libpng)";
    return false;
}

bool pngWritable() { return false; }

#endif

}  // namespace pc
