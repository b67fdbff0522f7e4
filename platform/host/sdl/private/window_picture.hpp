#pragma once
// The window's drawing surface: shows a picture of the screen scaled into its place (see
// picture_layout.hpp) with black around it: sharp (repeated pixels, then filtered; drawn in one
// pass into a texture of the place's size, see sharp_blend.hpp), nearest-neighbour, or whole
// multiples.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/picture.hpp"
#include "common/picture_layout.hpp"
#include "renderer_choice.hpp"
#include "sharp_blend.hpp"

namespace pc {

class WindowPicture {
public:
    // Makes the renderer `request` asks for, for `window`, or else the first of its fallbacks
    // (rendererFallbacks) that can be made. Throws std::runtime_error when none can.
    WindowPicture(SDL_Window* window, Scaling scaling, const RendererRequest& request);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Shows `picture` and keeps it as the picture now shown.
    void show(const Picture& picture);
    // Shows the kept picture again (after a resize, an expose, a lost texture).
    void reshow();
    const Picture& shownPicture() const { return shown_; }
    // The line that says which renderer draws when it is not the one asked for; empty when it is.
    const std::string& fallbackNote() const { return fallbackNote_; }

    // Where the picture of a screen of `screen` pixels goes in the window's drawable area now.
    PixelRect placeFor(ScreenSize screen) const;
    // Drawable pixels per window point, across and down (2 on a typical HiDPI display).
    double drawablePerPointX() const;
    double drawablePerPointY() const;

private:
    // Presents `picture`, the shown one or one about to be taken over, whose rows that
    // differ from the shown one's are marked stale.
    void present(const Picture& picture);
    // Rows [fromRow, toRow) of the shown picture are to be drawn into the sharp texture again.
    void markStale(int fromRow, int toRow);
    void presentNearest(const PixelRect& place, const Picture& picture);
    // Sharp scaling: the place's rows drawn from the picture's rows that changed since, into a
    // texture of the place's size, that copied one for one. False when the renderer cannot
    // have it.
    bool presentSharp(const PixelRect& place, const Picture& picture);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    Scaling scaling_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_px_ = 0, textureHeight_px_ = 0;
    SDL_Texture* sharp_ = nullptr;
    int sharpWidth_px_ = 0, sharpHeight_px_ = 0;
    // What the blends below are for: the picture's size, the repeats, the place's size.
    std::array<int, 6> sharpLayout_{};
    std::vector<LineBlend> rowBlends_;
    SharpColumns columns_;
    std::vector<std::uint16_t> sums_;
    // The picture's rows not yet drawn into the sharp texture in use, a flag a row.
    std::vector<bool> staleRows_;
    // The runs of rows [first, second) a picture being shown changes, taken over once it is.
    std::vector<std::pair<int, int>> changedRuns_;
    Picture shown_;
    std::string fallbackNote_;
    bool accelerated_ = false;                            // SDL's OpenGL (or another GPU) renderer
    int presentedWidth_px_ = 0, presentedHeight_px_ = 0;  // the drawable's size at the last present
};

}  // namespace pc
