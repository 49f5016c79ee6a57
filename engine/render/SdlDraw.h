#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace engine {

// Puts a DrawList onto one SDL_Renderer, the window's or a software one, so that the game and
// its screenshots go through the same code. Each picture becomes a texture once and stays
// cached until the picture itself is gone.
class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears to the list's colour and draws every command in order; presenting is the caller's.
    void Draw(const DrawList& list);

    // Textures held for pictures, including ones whose picture died since the last sweep.
    size_t cachedTextures() const { return textures_.size(); }
    // Frees textures whose pictures no longer exist; Draw does this every so often by itself.
    void SweepDeadTextures();

private:
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;  // null: the picture could not become a texture (logged once)
    };
    struct Piece;

    SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);
    void DrawOne(const DrawCmd& cmd);
    void DrawPieces(const DrawCmd& cmd, SDL_Texture* texture, const Image& image);
    void DrawRadial(const DrawCmd& cmd, SDL_Texture* texture, float amount);
    void DrawFlatBox(const DrawCmd& cmd);
    bool ApplyClip(const Rect& clip);

    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, CachedTexture> textures_;
    int drawsSinceSweep_ = 0;
};

}  // namespace engine
