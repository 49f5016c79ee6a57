#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// Pixels of our own, laid out as a window's surface usually is, with SDL's software renderer
// on them: a window's first frame is drawn here while the window is still opening, so that
// once it is open showing the frame is a copy. MoveInto then hands the drawing to the window's
// surface: the pixels drawn so far are copied into it a band at a time, ours going back to the
// system as each band is copied (both whole pictures were resident at once, 2 MB more), and
// every later draw lands straight in it, through the same renderer and its textures.
class AheadSurface {
public:
    static constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;  // what X11 and the dummy driver give

    AheadSurface(int width, int height);
    ~AheadSurface();  // whatever was drawn with renderer() must be gone first (its textures die with it)
    AheadSurface(const AheadSurface&) = delete;
    AheadSurface& operator=(const AheadSurface&) = delete;

    // Null when the pixels or the renderer could not be had.
    SDL_Renderer* renderer() const { return renderer_; }
    // False, and nothing changed, when `shown` is not laid out as these pixels are (another
    // format, size or row length, or one that must be locked). `shown` must outlive the
    // drawing into it; a window's surface made anew (a resize) ends it.
    bool MoveInto(SDL_Surface* shown);
    bool moved() const { return !own_; }

private:
    void FreeOwn();

    uint32_t* own_ = nullptr;
    size_t bytes_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
