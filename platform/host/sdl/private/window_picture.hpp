#pragma once
// The window's drawing surface: shows a picture of the screen scaled into its place (see
// picture_layout.hpp) with black around it: sharp (repeated pixels, then filtered down through
// a texture of its own), nearest-neighbour, or whole multiples.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/picture.hpp"
#include "common/picture_layout.hpp"
#include "renderer_choice.hpp"

namespace pc {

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

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    Scaling scaling_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_px_ = 0, textureHeight_px_ = 0;
    SDL_Texture* prescaled_ = nullptr;
    int prescaledWidth_px_ = 0, prescaledHeight_px_ = 0;
    // The picture's rows not yet repeated into the prescaled texture, a flag a row.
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

}  // namespace pc
