#include "engine/platform/AheadSurface.h"

#include <cstring>
#include <new>

namespace engine {

AheadSurface::AheadSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    own_.reset(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]);
    if (!own_) return;
    // Made on pixels of its own (SDL_PREALLOC): SDL never frees them, so they may be swapped.
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(own_.get(), width, height, 32, width * 4, kFormat);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

AheadSurface::~AheadSurface() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool AheadSurface::MoveInto(SDL_Surface* shown) {
    if (!renderer_ || !own_ || !shown || !shown->pixels || shown->format->format != kFormat ||
        shown->w != surface_->w || shown->h != surface_->h || shown->pitch != surface_->pitch || SDL_MUSTLOCK(shown))
        return false;
    SDL_RenderFlush(renderer_);  // every queued draw lands in our pixels first
    std::memcpy(shown->pixels, surface_->pixels, size_t(surface_->pitch) * size_t(surface_->h));
    // The software renderer finds the pixels through the surface at every draw.
    surface_->pixels = shown->pixels;
    own_.reset();
    return true;
}

}  // namespace engine
