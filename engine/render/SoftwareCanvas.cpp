#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlDraw.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("SoftwareCanvas: bad size " + std::to_string(width) + "x" + std::to_string(height));
        width_ = height_ = 0;
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("SoftwareCanvas: no surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("SoftwareCanvas: no software renderer: ") + SDL_GetError());
        return;
    }
    draw_ = std::make_unique<SdlDraw>(renderer_);
}

SoftwareCanvas::~SoftwareCanvas() {
    draw_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw(const DrawList& list) {
    if (!draw_) return;
    draw_->Draw(list);
    SDL_RenderFlush(renderer_);  // queued commands reach the surface only when flushed
}

Image SoftwareCanvas::ToImage() const {
    if (!surface_) return {};
    Image img(width_, height_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    size_t(width_) * 4);
    SDL_UnlockSurface(surface_);
    return img;
}

bool SoftwareCanvas::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error("Screenshot: nothing to save to " + path);
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
