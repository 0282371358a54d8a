// SPDX-License-Identifier: GPL-3.0-or-later
// The least an SDL2 program does to show a 640x480 picture, the way SDL
// does it by default: a window, its default renderer, a grey frame, then
// waiting for events; white while the left button is down, the least a
// program does to answer a press. The yardstick beside the game in
// bench/window.sh.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 0x55, 0x55, 0x55, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            const Uint8 grey = e.type == SDL_MOUSEBUTTONDOWN ? 0xFF : 0x55;
            SDL_SetRenderDrawColor(r, grey, grey, grey, 255);
        }
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
    }
    SDL_Quit();
    return 0;
}
