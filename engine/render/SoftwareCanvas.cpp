#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/SdlDraw.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("SoftwareCanvas: bad size " + std::to_string(width) + "x" + std::to_string(height));
        width_ = height_ = 0;
        return;
    }
    // The format of a window's surface, so that a screenshot is drawn as the window is.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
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
    draw_->PaintEveryShownSize(true);  // each draw is a picture of its own, with no frames to settle in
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
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        uint8_t* out = img.At(0, y);
        for (int x = 0; x < width_; ++x, out += 4) {
            out[0] = uint8_t(row[x] >> 16);
            out[1] = uint8_t(row[x] >> 8);
            out[2] = uint8_t(row[x]);
            out[3] = 255;
        }
    }
    SDL_UnlockSurface(surface_);
    return img;
}

bool SoftwareCanvas::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error("Screenshot: nothing to save to " + path);
        return false;
    }
    return engine::SavePng(ToImage(), path);
}

}  // namespace engine
