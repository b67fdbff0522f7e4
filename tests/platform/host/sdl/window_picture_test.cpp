// The window's sharp scaling, drawn by SDL's software renderer in a window of SDL's dummy video
// driver: what it shows, after the first picture and after pictures that change only some
// rows, is pixel for pixel what repeating the picture through SDL's own nearest scaling into a
// target texture and filtering that down shows; also where the repeats fill the width and the
// window blends the rows itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/picture_layout.hpp"
#include "sdl/private/window_picture.hpp"

namespace pc {
namespace {

// Thin lines, single pixels and colour steps: what filtering would smear if a pass were off.
Picture testPicture(int width_px, int height_px, int seed) {
    Picture picture{width_px, height_px, std::vector<Rgb>(static_cast<std::size_t>(width_px) * height_px)};
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < height_px; ++y) {
        for (int x = 0; x < width_px; ++x) {
            state = state * 1103515245u + 12345u;
            Rgb& p = picture.pixels[static_cast<std::size_t>(y) * width_px + x];
            if (y % 7 == 0 || x % 11 == 0) {
                p = {0xff, 0xff, 0x55};
            } else if ((state >> 16) % 5 == 0) {
                p = {static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 16),
                     static_cast<std::uint8_t>(state >> 24)};
            } else {
                p = {0x00, 0x00, 0xaa};
            }
        }
    }
    return picture;
}

using Pixels = std::vector<std::uint32_t>;

// The RGB of every pixel the renderer last drew.
Pixels readBack(SDL_Renderer* renderer, int width_px, int height_px) {
    Pixels pixels(static_cast<std::size_t>(width_px) * height_px);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width_px * 4), 0)
        << SDL_GetError();
    for (std::uint32_t& p : pixels) p &= 0xffffff;
    return pixels;
}

// Sharp scaling through SDL alone: the picture as a texture, repeated by SDL's nearest
// scaling into a target texture, that filtered into the picture's place.
Pixels referenceSharp(const Picture& picture, int width_px, int height_px, const PixelRect& place) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_px, height_px, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                             picture.width_px, picture.height_px);
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width_px * 3);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const int across = prescaleColumns(picture.width_px, place.width_px);
    const int down = prescaleRows(picture.height_px, place.height_px);
    SDL_Texture* prescaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               picture.width_px * across, picture.height_px * down);
    SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, prescaled);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer, prescaled, nullptr, &target);
    Pixels pixels = readBack(renderer, width_px, height_px);
    SDL_DestroyTexture(prescaled);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// How many pixels differ, and where the first one is: empty when none does.
std::string differences(const Pixels& shown, const Pixels& expected, int width_px) {
    if (shown.size() != expected.size()) return "pictures of different sizes";
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != expected[i] && count++ == 0) first = i;
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % width_px) + ", " +
           std::to_string(first / width_px) + ")";
}

class WindowPictureTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(WindowPictureTest, SharpScalingShowsWhatSdlsOwnTwoPassesShow) {
    struct Case {
        const char* what;
        int screenWidth_px, screenHeight_px, windowWidth_px, windowHeight_px;
    };
    const Case cases[] = {
        {"text at the first size", 720, 400, 720, 540},
        {"text larger, with bars", 720, 400, 1000, 700},
        {"text smaller than its grid", 720, 400, 400, 300},
        {"graphics at the first size", 320, 200, 960, 720},
        {"graphics at a size that is no whole multiple", 320, 200, 700, 500},
        {"text at twice its width", 720, 400, 1440, 1080},
        {"graphics at four times its width", 320, 200, 1280, 960},
        {"graphics full screen on a wide display", 320, 200, 1920, 1080},
        {"text full screen on a wide display", 720, 400, 1920, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, c.windowWidth_px, c.windowHeight_px, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            WindowPicture shown(window, Scaling::sharp, RendererRequest{"software", false, false});
            const PixelRect place = shown.placeFor({c.screenWidth_px, c.screenHeight_px});
            SDL_Renderer* renderer = SDL_GetRenderer(window);
            Picture picture = testPicture(c.screenWidth_px, c.screenHeight_px, 1);
            shown.show(picture);
            EXPECT_EQ(
                differences(readBack(renderer, c.windowWidth_px, c.windowHeight_px),
                            referenceSharp(picture, c.windowWidth_px, c.windowHeight_px, place), c.windowWidth_px),
                "");

            // Rows changed here and there, the first and last among them, then one pixel: the
            // rows repeated again meet the ones kept from before without a seam.
            const Picture other = testPicture(c.screenWidth_px, c.screenHeight_px, 2);
            for (int y : {0, 1, c.screenHeight_px / 2, c.screenHeight_px - 1}) {
                for (int x = 0; x < c.screenWidth_px; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * c.screenWidth_px + x;
                    picture.pixels[i] = other.pixels[i];
                }
            }
            shown.show(picture);
            EXPECT_EQ(
                differences(readBack(renderer, c.windowWidth_px, c.windowHeight_px),
                            referenceSharp(picture, c.windowWidth_px, c.windowHeight_px, place), c.windowWidth_px),
                "");
            picture.pixels[static_cast<std::size_t>(c.screenHeight_px / 3) * c.screenWidth_px + 5] = {0xff, 0, 0};
            shown.show(picture);
            EXPECT_EQ(
                differences(readBack(renderer, c.windowWidth_px, c.windowHeight_px),
                            referenceSharp(picture, c.windowWidth_px, c.windowHeight_px, place), c.windowWidth_px),
                "");
            // What a screenshot saves is the picture on screen, its changed rows taken over.
            EXPECT_TRUE(shown.shownPicture().pixels == picture.pixels);
            // Shown again after an expose: the same.
            shown.reshow();
            EXPECT_EQ(
                differences(readBack(renderer, c.windowWidth_px, c.windowHeight_px),
                            referenceSharp(picture, c.windowWidth_px, c.windowHeight_px, place), c.windowWidth_px),
                "");
        }
        SDL_DestroyWindow(window);
    }
}

// A window resized between whole multiples and other sizes, with the picture changing in
// between: no row or column blend is left over from the size before.
TEST_F(WindowPictureTest, SharpScalingStaysWholeAcrossResizes) {
    const int sizes[][2] = {{960, 720}, {700, 500}, {960, 720}, {1280, 960}, {700, 500}, {960, 720}};
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, sizes[0][0], sizes[0][1], SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowPicture shown(window, Scaling::sharp, RendererRequest{"software", false, false});
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        Picture picture = testPicture(320, 200, 1);
        int step = 0;
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
            SDL_SetWindowSize(window, size[0], size[1]);
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(renderer, &width, &height);
            ASSERT_EQ(width, size[0]);
            ASSERT_EQ(height, size[1]);
            shown.reshow();
            // A band of rows changes at every size, a different one each time.
            const Picture other = testPicture(320, 200, 10 + step);
            const int from = 20 + 30 * step++;
            for (int y = from; y < from + 25; ++y) {
                for (int x = 0; x < 320; ++x) picture.pixels[y * 320 + x] = other.pixels[y * 320 + x];
            }
            shown.show(picture);
            EXPECT_EQ(differences(readBack(renderer, width, height),
                                  referenceSharp(picture, width, height, shown.placeFor({320, 200})), width),
                      "");
        }
    }
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace pc
