#include "window_picture.hpp"

#include <stdexcept>
#include <string>

namespace pc {

static_assert(sizeof(Rgb) == 3, "a frame's pixels are handed over as packed RGB bytes");

WindowPicture::WindowPicture(SDL_Window* window) : window_(window) {
    // Frames are presented only when the screen changed; waiting for the display's refresh
    // there would slow a program that draws between its polls, so no vertical sync.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in a window (") + SDL_GetError() + ")");
}

WindowPicture::~WindowPicture() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void WindowPicture::show(Frame frame) {
    frame_ = std::move(frame);
    reshow();
}

void WindowPicture::reshow() {
    if (frame_.width_px == 0) return;
    if (!texture_ || textureWidth_px_ != frame_.width_px || textureHeight_px_ != frame_.height_px) {
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, frame_.width_px,
                                     frame_.height_px);
        textureWidth_px_ = frame_.width_px;
        textureHeight_px_ = frame_.height_px;
    }
    if (texture_) SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width_px * 3);
    present();
}

void WindowPicture::present() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        const PixelRect place = placeFor(frame_.width_px);
        const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

PixelRect WindowPicture::placeFor(int pictureWidth_px) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return pictureRect(width, height, pictureWidth_px);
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
