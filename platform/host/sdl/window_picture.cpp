#include "private/window_picture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pc {

static_assert(sizeof(Rgb) == 3, "a picture's pixels are handed over as packed RGB bytes");

namespace {

// The renderer `request` asks for, with its hints at their normal priority: the environment's
// own SDL settings still win. Null when it cannot be made.
SDL_Renderer* rendererAskedFor(SDL_Window* window, const RendererRequest& request) {
    if (!request.framebufferAcceleration) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (request.driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, request.driver->c_str());
    // Frames are presented only when the screen changed; waiting for the display's refresh
    // there would slow a program that draws between its polls, so no vertical sync.
    return SDL_CreateRenderer(window, -1, request.accelerated ? 0 : SDL_RENDERER_SOFTWARE);
}

// The renderer `request` names and no other (SDL would go on to the next it has): null when
// this SDL has none of that name or it cannot be made.
SDL_Renderer* rendererNamed(SDL_Window* window, const RendererRequest& request) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || request.driver != info.name) continue;
        if (!request.framebufferAcceleration) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, i, request.accelerated ? 0 : SDL_RENDERER_SOFTWARE);
    }
    return nullptr;
}

std::string madeName(SDL_Renderer* renderer) {
    SDL_RendererInfo made{};
    return SDL_GetRendererInfo(renderer, &made) == 0 && made.name ? made.name : "another";
}

bool madeAccelerated(SDL_Renderer* renderer) {
    SDL_RendererInfo made{};
    return SDL_GetRendererInfo(renderer, &made) == 0 && (made.flags & SDL_RENDERER_ACCELERATED);
}

}  // namespace

WindowPicture::WindowPicture(SDL_Window* window, Scaling scaling, const RendererRequest& request)
    : window_(window), scaling_(scaling) {
    renderer_ = rendererAskedFor(window_, request);
    if (renderer_) {
        accelerated_ = madeAccelerated(renderer_);
        // Asked for by name, SDL takes the next it has when that one fails.
        if (request.driver && madeName(renderer_) != *request.driver)
            fallbackNote_ = rendererName(request) + " cannot draw here, so the window draws with the " +
                            madeName(renderer_) + " renderer";
        return;
    }
    const std::string why = SDL_GetError();
    for (const RendererRequest& next : rendererFallbacks(request))
        if ((renderer_ = rendererNamed(window_, next))) break;
    if (!renderer_) throw std::runtime_error("cannot draw in a window (" + why + ")");
    accelerated_ = madeAccelerated(renderer_);
    fallbackNote_ = rendererName(request) + " cannot draw here (" + why + "), so the window draws with the " +
                    madeName(renderer_) + " renderer";
}

WindowPicture::~WindowPicture() {
    if (sharp_) SDL_DestroyTexture(sharp_);
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void WindowPicture::show(const Picture& picture) {
    if (picture.width_px != shown_.width_px || picture.height_px != shown_.height_px) {
        shown_ = picture;
        markStale(0, picture.height_px);
        present(shown_);
        return;
    }
    // The rows that changed are drawn from the new picture and taken over only once it has
    // gone to the display: the copy is not waited for.
    const std::size_t width = static_cast<std::size_t>(picture.width_px);
    changedRuns_.clear();
    for (int y = 0; y < picture.height_px; ++y) {
        const std::size_t at = y * width;
        if (std::memcmp(picture.pixels.data() + at, shown_.pixels.data() + at, width * sizeof(Rgb)) == 0) continue;
        if (!changedRuns_.empty() && changedRuns_.back().second == y) {
            ++changedRuns_.back().second;
        } else {
            changedRuns_.push_back({y, y + 1});
        }
        markStale(y, y + 1);
    }
    present(picture);
    for (const auto& [from, to] : changedRuns_)
        std::memcpy(shown_.pixels.data() + from * width, picture.pixels.data() + from * width,
                    (to - from) * width * sizeof(Rgb));
}

void WindowPicture::markStale(int fromRow, int toRow) {
    staleRows_.resize(static_cast<std::size_t>(shown_.height_px));
    std::fill(staleRows_.begin() + fromRow, staleRows_.begin() + toRow, true);
}

void WindowPicture::reshow() {
    // After an expose, a resize or a lost texture: nothing drawn before is taken as it is.
    markStale(0, shown_.height_px);
    present(shown_);
}

void WindowPicture::present(const Picture& picture) {
    if (picture.width_px == 0) return;
    const PixelRect place = placeFor({picture.width_px, picture.height_px});
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The bars are cleared black; a picture that fills the window covers every pixel itself.
    const bool bars = place.x_px > 0 || place.y_px > 0 || place.x_px + place.width_px < width ||
                      place.y_px + place.height_px < height;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const bool sharp = scaling_ == Scaling::sharp && presentSharp(place, picture);
    if (!sharp) presentNearest(place, picture);
    SDL_RenderPresent(renderer_);
    // Through OpenGL, the first frame at a new size can go into a buffer of the old one (so
    // Wayland's EGL does when the compositor sizes the window as it is shown: a corner of the
    // picture, cropped, stays on the screen until the next change). That frame is presented
    // once more, from the texture it was drawn from. (The first frame of all has no old buffer.)
    const bool resized = presentedWidth_px_ > 0 && (width != presentedWidth_px_ || height != presentedHeight_px_);
    presentedWidth_px_ = width;
    presentedHeight_px_ = height;
    if (!resized || !accelerated_) return;
    if (bars) SDL_RenderClear(renderer_);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, sharp ? sharp_ : texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void WindowPicture::presentNearest(const PixelRect& place, const Picture& picture) {
    if (!texture_ || textureWidth_px_ != picture.width_px || textureHeight_px_ != picture.height_px) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture.width_px,
                                     picture.height_px);
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_px_ = picture.width_px;
        textureHeight_px_ = picture.height_px;
    }
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.width_px * 3);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

bool WindowPicture::presentSharp(const PixelRect& place, const Picture& picture) {
    if (!sharp_ || place.width_px != sharpWidth_px_ || place.height_px != sharpHeight_px_) {
        if (sharp_) SDL_DestroyTexture(sharp_);
        sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, place.width_px,
                                   place.height_px);
        sharpWidth_px_ = place.width_px;
        sharpHeight_px_ = place.height_px;
        if (!sharp_) return false;
        // Drawn one for one: a filtering renderer is not to soften it.
        SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeNearest);
        markStale(0, picture.height_px);
    }
    const int across = prescaleColumns(picture.width_px, place.width_px);
    const int down = prescaleRows(picture.height_px, place.height_px);
    const std::array<int, 6> layout{picture.width_px, picture.height_px, across, down, place.width_px, place.height_px};
    if (layout != sharpLayout_) {
        sharpLayout_ = layout;
        rowBlends_ = sharpLineBlends(picture.height_px, down, place.height_px);
        columns_ = sharpColumns(picture.width_px, across, place.width_px);
        markStale(0, picture.height_px);
    }
    staleRows_.resize(static_cast<std::size_t>(picture.height_px));
    const auto stale = [&](const LineBlend& row) { return staleRows_[row.first] || staleRows_[row.second]; };
    const std::size_t rowBytes = static_cast<std::size_t>(place.width_px) * sizeof(std::uint32_t);
    // Each run of the place's rows drawn from changed picture rows in one go: a verdict and a
    // status line far below it leave the rows between them as they are.
    for (int from = 0; from < place.height_px;) {
        if (!stale(rowBlends_[from])) {
            ++from;
            continue;
        }
        int to = from;
        while (to < place.height_px && stale(rowBlends_[to])) ++to;
        const SDL_Rect rows{0, from, place.width_px, to - from};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sharp_, &rows, &pixels, &pitch) != 0) return false;
        auto* line = static_cast<unsigned char*>(pixels);
        for (int y = from; y < to; ++y, line += pitch) {
            // Most rows show the same picture rows as the row above, drawn just now.
            if (y > from && rowBlends_[y] == rowBlends_[y - 1]) {
                std::memcpy(line, line - pitch, rowBytes);
            } else {
                drawSharpRow(picture, rowBlends_[y], columns_, sums_, reinterpret_cast<std::uint32_t*>(line));
            }
        }
        SDL_UnlockTexture(sharp_);
        from = to;
    }
    std::fill(staleRows_.begin(), staleRows_.end(), false);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, sharp_, nullptr, &target);
    return true;
}

PixelRect WindowPicture::placeFor(ScreenSize screen) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return pictureRect(width, height, screen, scaling_);
}

double WindowPicture::drawablePerPointX() const {
    int drawable = 0, points = 0, unused = 0;
    SDL_GetRendererOutputSize(renderer_, &drawable, &unused);
    SDL_GetWindowSize(window_, &points, &unused);
    return points > 0 && drawable > 0 ? static_cast<double>(drawable) / points : 1.0;
}

double WindowPicture::drawablePerPointY() const {
    int drawable = 0, points = 0, unused = 0;
    SDL_GetRendererOutputSize(renderer_, &unused, &drawable);
    SDL_GetWindowSize(window_, &unused, &points);
    return points > 0 && drawable > 0 ? static_cast<double>(drawable) / points : 1.0;
}

}  // namespace pc
