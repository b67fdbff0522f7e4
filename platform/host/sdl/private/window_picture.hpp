#pragma once
// The window's drawing surface: shows a picture of the screen scaled into its place (see
// picture_layout.hpp) with black around it: sharp (repeated pixels, then filtered down through
// a texture of its own), nearest-neighbour, or whole multiples. Where sharp scaling's repeats
// fill the place's width exactly, as in both screens' first windows, the filter only blends
// rows, and the window blends them itself into a texture of the place's size.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/picture.hpp"
#include "common/picture_layout.hpp"
#include "renderer_choice.hpp"

namespace pc {

// A row of the place as sharp scaling's filter draws it from the picture repeated `down`
// times: picture row `upper` and the row `lower` below it (often the same), lower weighing
// `lowerWeight` of 128: each byte is (upper * (128 - lowerWeight) + lower * lowerWeight) / 128,
// rounded down.
struct RowBlend {
    int upper = 0;
    int lower = 0;
    int lowerWeight = 0;
};

class WindowPicture {
public:
    // Makes the renderer `request` asks for, for `window` (SDL's software renderer when that
    // one cannot be made). Throws std::runtime_error when none can be made.
    WindowPicture(SDL_Window* window, Scaling scaling, const RendererRequest& request);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Shows `picture` and keeps it as the picture now shown.
    void show(const Picture& picture);
    // Shows the kept picture again (after a resize, an expose, a lost texture).
    void reshow();
    const Picture& shownPicture() const { return shown_; }

    // Where the picture of a screen of `screen` pixels goes in the window's drawable area now.
    PixelRect placeFor(ScreenSize screen) const;
    // Drawable pixels per window point, across and down (2 on a typical HiDPI display).
    double drawablePerPointX() const;
    double drawablePerPointY() const;

private:
    // Presents `picture`, the shown one or one about to be taken over, whose rows that
    // differ from the shown one's are marked stale.
    void present(const Picture& picture);
    // Rows [fromRow, toRow) of the shown picture are to be repeated into the prescaled texture.
    void markStale(int fromRow, int toRow);
    void presentNearest(const PixelRect& place, const Picture& picture);
    // Sharp scaling: the picture's pixels repeated into the prescaled texture (only its rows
    // that changed since), that drawn filtered. False when the renderer cannot have it.
    bool presentSharp(const PixelRect& place, const Picture& picture);
    // Sharp scaling whose repeats fill the place's width: each row of the place blended from
    // the picture's rows (only those that changed since) straight into a texture of its size.
    bool presentBlended(const PixelRect& place, const Picture& picture, int across, int down);
    // Lets go of the texture the other way of sharp scaling drew into (after a resize): its
    // memory is not held for nothing.
    static void dropTexture(SDL_Texture*& texture);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    Scaling scaling_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_px_ = 0, textureHeight_px_ = 0;
    SDL_Texture* prescaled_ = nullptr;
    int prescaledWidth_px_ = 0, prescaledHeight_px_ = 0;
    SDL_Texture* blended_ = nullptr;
    int blendedWidth_px_ = 0, blendedHeight_px_ = 0;
    // For each row of the blended texture, the picture's rows it is blended from.
    std::vector<RowBlend> rowBlends_;
    int rowBlendsFrom_ = 0, rowBlendsDown_ = 0;
    // One repeated row of the lower picture row while a row is blended.
    std::vector<std::uint32_t> lowerRow_;
    // The picture's rows not yet drawn into the sharp texture in use, a flag a row.
    std::vector<bool> staleRows_;
    // The runs of rows [first, second) a picture being shown changes, taken over once it is.
    std::vector<std::pair<int, int>> changedRuns_;
    Picture shown_;
};

// How many times sharp scaling's first pass repeats each pixel across and each row down.
struct PixelRepeats {
    int across = 1;
    int down = 1;
};

// Sharp scaling's first pass: rows [fromRow, toRow) of `picture`, each pixel and row repeated
// as `repeats` says, into 32-bit pixels 0xffRRGGBB from `out` (the first repeated row of
// `fromRow`), `pitch_bytes` from one row to the next.
void repeatPixels(const Picture& picture, int fromRow, int toRow, PixelRepeats repeats, std::uint32_t* out,
                  int pitch_bytes);

// Where each of `placeRows` rows comes from when the picture's `pictureRows` rows, each
// repeated `down` times, are filtered down into them, stepping and rounding as SDL's software
// renderer's linear filter does, so that the window shows the same pixels either way.
std::vector<RowBlend> sharpRowBlends(int pictureRows, int down, int placeRows);

}  // namespace pc
