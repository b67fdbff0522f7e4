#include "private/window_picture.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pc {

static_assert(sizeof(Rgb) == 3, "a picture's pixels are handed over as packed RGB bytes");

WindowPicture::WindowPicture(SDL_Window* window, Scaling scaling, const RendererRequest& request)
    : window_(window), scaling_(scaling) {
    // Hints at their normal priority: the environment's own SDL settings still win.
    if (!request.framebufferAcceleration) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (request.driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, request.driver->c_str());
    // Frames are presented only when the screen changed; waiting for the display's refresh
    // there would slow a program that draws between its polls, so no vertical sync.
    renderer_ = SDL_CreateRenderer(window_, -1, request.accelerated ? 0 : SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in a window (") + SDL_GetError() + ")");
}

WindowPicture::~WindowPicture() {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void WindowPicture::show(Picture picture) {
    shown_ = std::move(picture);
    reshow();
}

void WindowPicture::reshow() {
    if (shown_.width_px == 0) return;
    if (!texture_ || textureWidth_px_ != shown_.width_px || textureHeight_px_ != shown_.height_px) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, shown_.width_px,
                                     shown_.height_px);
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_px_ = shown_.width_px;
        textureHeight_px_ = shown_.height_px;
    }
    if (texture_) SDL_UpdateTexture(texture_, nullptr, shown_.pixels.data(), shown_.width_px * 3);
    present();
}

void WindowPicture::present() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        const PixelRect place = placeFor({shown_.width_px, shown_.height_px});
        if (scaling_ != Scaling::sharp || !presentSharp(place)) {
            const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
            SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        }
    }
    SDL_RenderPresent(renderer_);
}

bool WindowPicture::presentSharp(const PixelRect& place) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    int width = shown_.width_px * prescaleColumns(shown_.width_px, place.width_px);
    int height = shown_.height_px * prescaleRows(shown_.height_px, place.height_px);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // A renderer's largest texture bounds the repeats; fewer only soften the picture.
        if (info.max_texture_width > 0)
            width = std::min(width, info.max_texture_width / shown_.width_px * shown_.width_px);
        if (info.max_texture_height > 0)
            height = std::min(height, info.max_texture_height / shown_.height_px * shown_.height_px);
    }
    if (!prescaled_ || width != prescaledWidth_px_ || height != prescaledHeight_px_) {
        if (prescaled_) SDL_DestroyTexture(prescaled_);
        prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
        prescaledWidth_px_ = width;
        prescaledHeight_px_ = height;
        if (!prescaled_) return false;
        SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(renderer_, prescaled_) != 0) return false;
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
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
