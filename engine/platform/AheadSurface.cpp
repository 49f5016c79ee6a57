#include "engine/platform/AheadSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

// Pixels copied into the window's surface go back to the system a band at a time, so that at
// no moment are both whole pictures resident (the window's own pixels fill as ours empty).
constexpr size_t kMoveBand = 128 * 1024;

}  // namespace

AheadSurface::AheadSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    bytes_ = size_t(width) * size_t(height) * 4;
#if defined(__linux__)
    // Mapped on their own, so that the pages already copied can be handed back while the rest
    // is still being copied.
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    own_ = p == MAP_FAILED ? nullptr : static_cast<uint32_t*>(p);
#else
    own_ = new (std::nothrow) uint32_t[bytes_ / 4];
#endif
    if (!own_) return;
    // Made on pixels of its own (SDL_PREALLOC): SDL never frees them, so they may be swapped.
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(own_, width, height, 32, width * 4, kFormat);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

AheadSurface::~AheadSurface() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    FreeOwn();
}

void AheadSurface::FreeOwn() {
    if (!own_) return;
#if defined(__linux__)
    munmap(own_, bytes_);
#else
    delete[] own_;
#endif
    own_ = nullptr;
}

bool AheadSurface::MoveInto(SDL_Surface* shown) {
    if (!renderer_ || !own_ || !shown || !shown->pixels || shown->format->format != kFormat ||
        shown->w != surface_->w || shown->h != surface_->h || shown->pitch != surface_->pitch || SDL_MUSTLOCK(shown))
        return false;
    SDL_RenderFlush(renderer_);  // every queued draw lands in our pixels first
    const size_t total = size_t(surface_->pitch) * size_t(surface_->h);
    auto* from = static_cast<unsigned char*>(surface_->pixels);
    auto* to = static_cast<unsigned char*>(shown->pixels);
    for (size_t at = 0; at < total; at += kMoveBand) {
        const size_t n = std::min(kMoveBand, total - at);
        std::memcpy(to + at, from + at, n);
#if defined(__linux__)
        madvise(from + at, n, MADV_DONTNEED);  // bands are whole pages: the mapping is page aligned
#endif
    }
    // The software renderer finds the pixels through the surface at every draw.
    surface_->pixels = shown->pixels;
    FreeOwn();
    return true;
}

}  // namespace engine
