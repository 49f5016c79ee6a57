#pragma once
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDraw;

// A picture in memory drawn by SDL's software renderer: needs no video driver and gives the
// same pixels run after run, which is what screenshots and reference images want.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Draw(const DrawList& list);
    Image ToImage() const;
    // False (and a log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
};

}  // namespace engine
