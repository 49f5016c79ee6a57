// baresdl: the smallest SDL program that shows a picture, timed by tools/perf/perf.sh the same
// way as the game's first frame, so that its table shows what SDL's start alone costs on the
// machine it runs on: SDL's video, a 540x960 window, the renderer SDL picks, one clear, one
// present. It then waits for input until it is told to stop, as the game would.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baresdl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    // A colour the watcher takes for a picture (it waits for one that is not nearly black).
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (SDL_Event e;;) {
        if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
