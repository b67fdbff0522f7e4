// The floor a window can reach here: a bare SDL2 window of the quiz window's first size, drawn
// once by SDL's software renderer straight into the X window, then asleep in SDL_WaitEvent.
// Every press of a mouse button draws a changed picture at once, so the time from a press to
// the first changed pixel is the least any window program can take on this display.
//   floor_window            the picture is two filled boxes: the bare floor
//   floor_window --present text
//       the picture is presented as the quiz window presents a text screen that changed all
//       over: a 720 x 400 picture of packed RGB bytes, each row repeated 4 times into a
//       720 x 1600 streaming texture, that filtered down to the 720 x 540 window (sharp scaling
//       at this size); the time beyond the bare floor is the cost of one present
//   floor_window --present graphics
//       the same for a graphics screen in its first window: 320 x 200, each pixel repeated
//       3 times and each row 9 times into 960 x 1800, filtered down to 960 x 720
//   floor_window --present plain-text | plain-graphics
//       the least a present of a whole changed window can cost: a picture of the window's own
//       size (720 x 540, 960 x 720) that changed all over, copied one for one
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int width_px = 720;
constexpr int height_px = 540;

// A screen's pixel grid, the window it is shown in at its first size, and how often sharp
// scaling repeats its pixels there.
struct Presented {
    int screenWidth_px, screenHeight_px, windowWidth_px, windowHeight_px, across, down;
};
constexpr Presented textScreen{720, 400, 720, 540, 1, 4};
constexpr Presented graphicsScreen{320, 200, 960, 720, 3, 9};
constexpr Presented plainText{720, 540, 720, 540, 1, 1};
constexpr Presented plainGraphics{960, 720, 960, 720, 1, 1};

struct PresentKind {
    const char* name;
    Presented size;
};
constexpr PresentKind presentKinds[] = {
    {"text", textScreen}, {"graphics", graphicsScreen}, {"plain-text", plainText}, {"plain-graphics", plainGraphics}};

void drawBoxes(SDL_Renderer* renderer, bool pressedLook) {
    SDL_SetRenderDrawColor(renderer, 0xaa, 0xaa, 0xaa, 0xff);
    SDL_RenderClear(renderer);
    const SDL_Rect box{40, 40, 160, 60};
    if (pressedLook) {
        SDL_SetRenderDrawColor(renderer, 0x00, 0x00, 0xaa, 0xff);
    } else {
        SDL_SetRenderDrawColor(renderer, 0xaa, 0x00, 0x00, 0xff);
    }
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
}

// As the quiz window presents a page that changed all over, the same calls in the same order:
// each row of the picture repeated into the prescaled texture, that filtered into the window.
struct QuizPresent {
    Presented size = textScreen;
    SDL_Texture* prescaled = nullptr;
    // Both looks are made beforehand, as packed RGB bytes: what is timed is the present alone.
    std::vector<unsigned char> looks[2];

    bool open(SDL_Renderer* renderer) {
        prescaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      size.screenWidth_px * size.across, size.screenHeight_px * size.down);
        if (!prescaled) return false;
        SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
        // A blue page with a box that changes colour.
        for (int look = 0; look < 2; ++look) {
            looks[look].resize(static_cast<std::size_t>(size.screenWidth_px) * size.screenHeight_px * 3);
            for (int y = 0; y < size.screenHeight_px; ++y) {
                for (int x = 0; x < size.screenWidth_px; ++x) {
                    const bool inBox = x >= size.screenWidth_px / 16 && x < size.screenWidth_px / 4 &&
                                       y >= size.screenHeight_px * 7 / 8 && y < size.screenHeight_px * 15 / 16;
                    unsigned char* p = &looks[look][(static_cast<std::size_t>(y) * size.screenWidth_px + x) * 3];
                    p[0] = inBox && look == 1 ? 0xaa : 0x00;
                    p[1] = inBox ? 0xaa : 0x00;
                    p[2] = inBox && look == 1 ? 0x00 : 0xaa;
                }
            }
        }
        return true;
    }

    static Uint32 packed(const unsigned char* rgb) {
        return 0xff000000u | Uint32{rgb[0]} << 16 | Uint32{rgb[1]} << 8 | rgb[2];
    }

    void draw(SDL_Renderer* renderer, bool pressedLook) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(prescaled, nullptr, &pixels, &pitch) == 0) {
            const unsigned char* from = looks[pressedLook ? 1 : 0].data();
            const std::size_t rowBytes = static_cast<std::size_t>(size.screenWidth_px) * size.across * 4;
            auto* line = static_cast<unsigned char*>(pixels);
            for (int y = 0; y < size.screenHeight_px; ++y, from += size.screenWidth_px * 3) {
                auto* to = reinterpret_cast<Uint32*>(line);
                // A text screen's pixels one for one in a plain loop, as the quiz window does.
                if (size.across == 1) {
                    for (int x = 0; x < size.screenWidth_px; ++x) to[x] = packed(from + x * 3);
                } else {
                    for (int x = 0; x < size.screenWidth_px; ++x) {
                        const Uint32 pixel = packed(from + x * 3);
                        for (int i = 0; i < size.across; ++i) *to++ = pixel;
                    }
                }
                const unsigned char* first = line;
                line += pitch;
                for (int i = 1; i < size.down; ++i, line += pitch) std::memcpy(line, first, rowBytes);
            }
            SDL_UnlockTexture(prescaled);
        }
        const SDL_Rect target{0, 0, size.windowWidth_px, size.windowHeight_px};
        SDL_RenderCopy(renderer, prescaled, nullptr, &target);
        SDL_RenderPresent(renderer);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QuizPresent present;
    bool quizPresent = false;
    if (argc == 3 && std::strcmp(argv[1], "--present") == 0) {
        for (const PresentKind& kind : presentKinds) {
            if (std::strcmp(argv[2], kind.name) != 0) continue;
            quizPresent = true;
            present.size = kind.size;
        }
    }
    if (argc > 1 && !quizPresent) {
        std::fprintf(stderr, "usage: floor_window [--present text|graphics|plain-text|plain-graphics]\n");
        return 2;
    }
    const int windowWidth_px = quizPresent ? present.size.windowWidth_px : width_px;
    const int windowHeight_px = quizPresent ? present.size.windowHeight_px : height_px;
    // Without this SDL puts the window's surface on an OpenGL texture, which on a machine with
    // no graphics card is a software rasteriser of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // As the quiz window does: the click that focuses the window counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth_px, windowHeight_px, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer || (quizPresent && !present.open(renderer))) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool pressedLook = false;
    const auto draw = [&] {
        if (quizPresent) {
            present.draw(renderer, pressedLook);
        } else {
            drawBoxes(renderer, pressedLook);
        }
    };
    draw();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pressedLook = !pressedLook;
            draw();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            draw();
        }
    }
    if (present.prescaled) SDL_DestroyTexture(present.prescaled);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
