// The floor a window can reach here: a bare SDL2 window of the quiz window's first size, drawn
// once by SDL's software renderer straight into the X window, then asleep in SDL_WaitEvent.
// Every press of a mouse button draws a changed picture at once, so the time from a press to
// the first changed pixel is the least any window program can take on this display.
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int width_px = 720;
constexpr int height_px = 540;

void draw(SDL_Renderer* renderer, bool pressedLook) {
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

}  // namespace

int main(int, char**) {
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
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_px, height_px, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool pressedLook = false;
    draw(renderer, pressedLook);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pressedLook = !pressedLook;
            draw(renderer, pressedLook);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            draw(renderer, pressedLook);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
