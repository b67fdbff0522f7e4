#pragma once
// The window's drawing surface: shows a frame of the screen scaled into its place (see
// picture_layout.hpp) with nearest-neighbour pixels and black around it.
#include <SDL.h>

#include "picture_layout.hpp"
#include "platform/frame.hpp"

namespace pc {

class WindowPicture {
public:
    // Makes the renderer for `window` (hardware when there is one, else software).
    // Throws std::runtime_error when neither can be made.
    explicit WindowPicture(SDL_Window* window);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Shows `frame` and keeps it as the picture now shown.
    void show(Frame frame);
    // Shows the kept frame again (after a resize, an expose, a lost texture).
    void reshow();
    const Frame& shownFrame() const { return frame_; }

    // Where a picture `pictureWidth_px` wide goes in the window's drawable area now.
    PixelRect placeFor(int pictureWidth_px) const;
    // Drawable pixels per window point, across and down (2 on a typical HiDPI display).
    double drawablePerPointX() const;
    double drawablePerPointY() const;

private:
    void present();

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_px_ = 0, textureHeight_px_ = 0;
    Frame frame_;
};

}  // namespace pc
