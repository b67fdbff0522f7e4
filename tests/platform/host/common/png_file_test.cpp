// Screenshots as PNG files: whatever the encoding, a decoder gives back the picture's pixels.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/picture.hpp"
#include "picture_files/png_file.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/text_screen.hpp"

namespace pc {
namespace {

namespace fs = std::filesystem;

// The file decoded to 8-bit RGB with libpng's own reader, whatever its colour type.
Picture decodePng(const fs::path& path) {
    Picture picture;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> rgb;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Picture{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_set_palette_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    const auto width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    EXPECT_EQ(png_get_rowbytes(png, info), width * 3);
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (png_uint_32 y = 0; y < height; ++y) rows.push_back(rgb.data() + y * width * 3);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    picture.width_px = static_cast<int>(width);
    picture.height_px = static_cast<int>(height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) picture.pixels.push_back(Rgb{rgb[i], rgb[i + 1], rgb[i + 2]});
    return picture;
}

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("png_file_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes and reads back `picture`, which must come back pixel for pixel.
    void expectRoundTrip(const Picture& picture, const char* name) {
        const fs::path path = folder_ / name;
        std::string why;
        ASSERT_TRUE(writePng(path, picture, &why)) << why;
        const Picture back = decodePng(path);
        ASSERT_EQ(back.width_px, picture.width_px) << name;
        ASSERT_EQ(back.height_px, picture.height_px) << name;
        EXPECT_TRUE(back.pixels == picture.pixels) << name << " decodes to other pixels";
    }

    fs::path folder_;
};

TEST_F(PngFile, TextAndGraphicsScreensDecodeToTheirPictures) {
    TextScreen text;
    for (int colour = 0; colour < 16; ++colour) {
        text.setColour(colour, (colour + 3) % 8);
        text.write("All sixteen colours \xDB\xB1 ");
    }
    expectRoundTrip(renderText(text), "text.png");

    GraphicsScreen graphics;
    for (int index = 0; index < 256; ++index)
        graphics.setPalette(static_cast<std::uint8_t>(index), index % 64, (index * 7) % 64, 63 - index % 64);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) graphics.plot(x, y, static_cast<std::uint8_t>(x + y * 3));
    expectRoundTrip(renderGraphics(graphics), "graphics.png");
}

TEST_F(PngFile, PicturesOfOtherShapesStayWhole) {
    // A window's scaled picture may blend colours: more than 256 go out as RGB.
    Picture many{64, 32, {}};
    for (int i = 0; i < 64 * 32; ++i)
        many.pixels.push_back(Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 3), 7});
    expectRoundTrip(many, "many.png");
    // Few colours, half a byte a pixel, and an odd width: the last pixel of a row alone in
    // its byte.
    Picture odd{7, 3, {}};
    for (int i = 0; i < 7 * 3; ++i) odd.pixels.push_back(Rgb{static_cast<std::uint8_t>(i % 3 * 100), 0, 255});
    expectRoundTrip(odd, "odd.png");
}

}  // namespace
}  // namespace pc
