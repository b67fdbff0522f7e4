#include "private/window_picture.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pc {

static_assert(sizeof(Rgb) == 3, "a picture's pixels are handed over as packed RGB bytes");

namespace {

// The weights a row blend's lower row weighs, out of this.
constexpr int blendWhole = 128;

// Each byte of `upper` blended with the same byte of `lower`, which weighs `lowerWeight`: a
// plain loop over bytes, which the compiler widens.
void blendBytes(unsigned char* upper, const unsigned char* lower, std::size_t count, int lowerWeight) {
    const unsigned upperWeight = static_cast<unsigned>(blendWhole - lowerWeight);
    const unsigned weight = static_cast<unsigned>(lowerWeight);
    for (std::size_t i = 0; i < count; ++i)
        upper[i] = static_cast<unsigned char>((upper[i] * upperWeight + lower[i] * weight) / blendWhole);
}

}  // namespace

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
    if (blended_) SDL_DestroyTexture(blended_);
    if (prescaled_) SDL_DestroyTexture(prescaled_);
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
    if (place.x_px > 0 || place.y_px > 0 || place.x_px + place.width_px < width ||
        place.y_px + place.height_px < height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (scaling_ != Scaling::sharp || !presentSharp(place, picture)) presentNearest(place, picture);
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
    int width = picture.width_px * prescaleColumns(picture.width_px, place.width_px);
    int height = picture.height_px * prescaleRows(picture.height_px, place.height_px);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // A renderer's largest texture bounds the repeats; fewer only soften the picture.
        if (info.max_texture_width > 0)
            width = std::min(width, info.max_texture_width / picture.width_px * picture.width_px);
        if (info.max_texture_height > 0)
            height = std::min(height, info.max_texture_height / picture.height_px * picture.height_px);
    }
    if (width <= 0 || height <= 0) return false;
    const int across = width / picture.width_px, down = height / picture.height_px;
    if (width == place.width_px) return presentBlended(place, picture, across, down);
    dropTexture(blended_);
    if (!prescaled_ || width != prescaledWidth_px_ || height != prescaledHeight_px_) {
        if (prescaled_) SDL_DestroyTexture(prescaled_);
        prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        prescaledWidth_px_ = width;
        prescaledHeight_px_ = height;
        if (!prescaled_) return false;
        SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
        markStale(0, picture.height_px);
    }
    staleRows_.resize(static_cast<std::size_t>(picture.height_px));
    // Each run of changed rows in one go: a verdict and a status line far below it leave the
    // rows between them as they are.
    for (int from = 0; from < picture.height_px;) {
        if (!staleRows_[from]) {
            ++from;
            continue;
        }
        int to = from;
        while (to < picture.height_px && staleRows_[to]) ++to;
        const SDL_Rect rows{0, from * down, width, (to - from) * down};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(prescaled_, &rows, &pixels, &pitch) != 0) return false;
        repeatPixels(picture, from, to, {across, down}, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(prescaled_);
        std::fill(staleRows_.begin() + from, staleRows_.begin() + to, false);
        from = to;
    }
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
    return true;
}

void WindowPicture::dropTexture(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

bool WindowPicture::presentBlended(const PixelRect& place, const Picture& picture, int across, int down) {
    dropTexture(prescaled_);
    if (!blended_ || place.width_px != blendedWidth_px_ || place.height_px != blendedHeight_px_) {
        dropTexture(blended_);
        blended_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, place.width_px,
                                     place.height_px);
        blendedWidth_px_ = place.width_px;
        blendedHeight_px_ = place.height_px;
        if (!blended_) return false;
        // Drawn one for one: a filtering renderer is not to soften it.
        SDL_SetTextureScaleMode(blended_, SDL_ScaleModeNearest);
        markStale(0, picture.height_px);
    }
    if (rowBlends_.size() != static_cast<std::size_t>(place.height_px) || rowBlendsFrom_ != picture.height_px ||
        rowBlendsDown_ != down) {
        rowBlends_ = sharpRowBlends(picture.height_px, down, place.height_px);
        rowBlendsFrom_ = picture.height_px;
        rowBlendsDown_ = down;
    }
    staleRows_.resize(static_cast<std::size_t>(picture.height_px));
    const auto stale = [&](const RowBlend& row) { return staleRows_[row.upper] || staleRows_[row.lower]; };
    const PixelRepeats repeatAcross{across, 1};
    lowerRow_.resize(static_cast<std::size_t>(place.width_px));
    const std::size_t rowBytes = static_cast<std::size_t>(place.width_px) * sizeof(std::uint32_t);
    // Each run of rows blended from changed picture rows in one go.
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
        if (SDL_LockTexture(blended_, &rows, &pixels, &pitch) != 0) return false;
        auto* line = static_cast<unsigned char*>(pixels);
        for (int y = from; y < to; ++y, line += pitch) {
            const RowBlend& row = rowBlends_[y];
            auto* out = reinterpret_cast<std::uint32_t*>(line);
            // Most rows show one picture row unblended, as the row above often does already.
            if (y > from && row.lowerWeight == 0 && rowBlends_[y - 1].lowerWeight == 0 &&
                rowBlends_[y - 1].upper == row.upper) {
                std::memcpy(line, line - pitch, rowBytes);
                continue;
            }
            repeatPixels(picture, row.upper, row.upper + 1, repeatAcross, out, pitch);
            if (row.lowerWeight == 0) continue;
            repeatPixels(picture, row.lower, row.lower + 1, repeatAcross, lowerRow_.data(), pitch);
            blendBytes(line, reinterpret_cast<const unsigned char*>(lowerRow_.data()), rowBytes, row.lowerWeight);
        }
        SDL_UnlockTexture(blended_);
        from = to;
    }
    std::fill(staleRows_.begin(), staleRows_.end(), false);
    const SDL_Rect target{place.x_px, place.y_px, place.width_px, place.height_px};
    SDL_RenderCopy(renderer_, blended_, nullptr, &target);
    return true;
}

namespace {

std::uint32_t packedPixel(Rgb p) {
    return 0xff000000u | std::uint32_t{p.red} << 16 | std::uint32_t{p.green} << 8 | p.blue;
}

}  // namespace

void repeatPixels(const Picture& picture, int fromRow, int toRow, PixelRepeats repeats, std::uint32_t* out,
                  int pitch_bytes) {
    const int across = repeats.across, down = repeats.down;
    const std::size_t width = static_cast<std::size_t>(picture.width_px) * across;
    auto* line = reinterpret_cast<unsigned char*>(out);
    for (int y = fromRow; y < toRow; ++y) {
        auto* first = reinterpret_cast<std::uint32_t*>(line);
        const Rgb* from = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width_px;
        if (across == 1) {
            // A text screen's pixels one for one: a plain loop, which the compiler widens.
            for (int x = 0; x < picture.width_px; ++x) first[x] = packedPixel(from[x]);
        } else {
            std::uint32_t* to = first;
            for (int x = 0; x < picture.width_px; ++x) {
                const std::uint32_t packed = packedPixel(from[x]);
                for (int i = 0; i < across; ++i) *to++ = packed;
            }
        }
        line += pitch_bytes;
        for (int i = 1; i < down; ++i, line += pitch_bytes) std::memcpy(line, first, width * sizeof(std::uint32_t));
    }
}

std::vector<RowBlend> sharpRowBlends(int pictureRows, int down, int placeRows) {
    std::vector<RowBlend> rows(static_cast<std::size_t>(std::max(placeRows, 0)));
    if (placeRows <= 0) return rows;
    const std::int64_t repeats = std::max(down, 1);
    const std::int64_t repeated = std::max(pictureRows, 1) * repeats;
    const int last = std::max(pictureRows, 1) - 1;
    // The filter's positions in the repeated rows, in 16 bits of fraction: a step of the
    // repeated rows over the place's, and the first row's centre half a step in, rounded,
    // less half a row.
    constexpr std::int64_t one = 1 << 16, half = one / 2;
    const std::int64_t step = (repeated << 16) / placeRows;
    std::int64_t at = (step * half + half) / one - half;
    for (RowBlend& row : rows) {
        const std::int64_t index = at >> 16;
        if (at < 0) {
            row = {0, 0, 0};
        } else if (index > repeated - 2) {
            row = {last, last, 0};
        } else {
            // The weight is the position's fraction to 7 bits.
            row.upper = static_cast<int>(index / repeats);
            row.lower = static_cast<int>((index + 1) / repeats);
            row.lowerWeight = row.lower == row.upper ? 0 : static_cast<int>((at >> 9) & (blendWhole - 1));
        }
        at += step;
    }
    return rows;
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
