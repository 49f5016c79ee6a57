#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PictureCache.h"
#include "engine/render/ShownSize.h"

namespace engine {

// Puts a DrawList onto one SDL_Renderer, the window's or a software one, so that the game and
// its screenshots go through the same code.
//
// Pictures become textures on first use. Kept pixels become one texture each, freed when the
// picture is gone. Pictures painted on demand are painted at the size they are shown at, so
// that drawing them is a plain copy; a picture shown at a new size is drawn scaled from the
// texture it has until it has stayed at that size for a few frames, and then painted again.
// Only the textures are kept, within a byte budget; those of pictures no longer shown go.
//
// DrawChanges redraws only what differs from the frame drawn before, on a target that keeps
// its pixels between frames (SDL's software renderer on a window's surface does). There, the
// pictures at the bottom of the frame that have not changed for a while (the backgrounds, the
// board under its gems, a whole screen under a panel's sparkles) are drawn once into a still
// layer, and a changed box is that layer's copy plus what lies above it.
class SdlDraw {
public:
    // `retained`: the target still holds the last frame when the next one is drawn, so that
    // DrawChanges may redraw part of it; otherwise every changed frame is drawn whole.
    explicit SdlDraw(SDL_Renderer* renderer, bool retained = false);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears to the list's colour and draws every command in order; presenting is the caller's.
    void Draw(const DrawList& list);
    // Draws what differs from the previous frame and returns the boxes drawn (empty: the frame
    // is the same and nothing was drawn). The first frame, and any after Invalidate, is whole.
    const std::vector<SDL_Rect>& DrawChanges(const DrawList& list);
    // The target lost its picture (exposed, resized): the next DrawChanges draws it whole.
    void Invalidate() { whole_ = true; }
    // The output changed size: pictures are painted afresh for the new sizes.
    void OutputResized();
    // Every picture painted for the size it is shown at in the frame that shows it, with no
    // scaled stand-in from another size: for a screenshot, one frame with none after it to
    // settle in, which must show what a player sees once the screen stands still.
    void PaintEveryShownSize(bool on) { paintEvery_ = on; }
    // Large pictures with a cache key are then read from, and written to, this cache.
    void UsePictureCache(std::unique_ptr<PictureCache> cache) { cache_ = std::move(cache); }
    // Until a frame is drawn with every picture it shows, each DrawChanges paints pictures for
    // at most `seconds` (at least one), and the ones left are drawn on the frames after: a
    // window shows its first screen at once instead of after painting all of it. 0: off.
    void PaintFirstScreenWithin(double seconds) { firstScreenBudget_ = seconds; }
    // Pictures the last frame left out for lack of time (drawn on the next ones).
    size_t deferredPaints() const { return deferred_; }
    // Pictures that take turns with one shown (Sprite::takesTurnsWith) still to be painted into
    // the picture cache for its size: bands of them are painted for a few milliseconds of each
    // frame that changes nothing once the first screen is whole, never on one that shows
    // something new.
    size_t turnsToPaint() const { return turns_.size(); }

    // Textures held, including ones whose picture died since the last sweep.
    size_t cachedTextures() const;
    size_t textureBytes() const { return bytes_; }
    // The most bytes of textures held at once since ResetTexturePeak, pictures being drawn from
    // the cache among them: the moments a frame's memory peaks.
    size_t texturePeakBytes() const { return peak_; }
    void ResetTexturePeak() { peak_ = bytes_; }
    // How many pictures at the bottom of the frame the still layer holds (0: none).
    size_t stillItems() const { return still_ ? stillItems_ : 0; }
    // Pictures painted on demand so far (each size counts once).
    size_t paintCount() const { return paints_; }
    // Of those, how many came from the picture cache instead.
    size_t cacheHits() const { return cacheHits_; }
    // Frees textures whose pictures no longer exist; drawing does this every so often by itself.
    void SweepDeadTextures();

    static constexpr size_t kTextureBudget = 8u << 20;  // bytes of painted pictures kept

private:
    struct Kept {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;  // null: the picture could not become a texture (logged once)
        bool opaque = false;
    };
    struct Painted {
        ShownSize size;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    struct PaintedSprite {
        std::weak_ptr<const Sprite> sprite;
        std::vector<Painted> sizes;
        // Sizes it is drawn at by a scaled stand-in, each with the frames it has been wanted
        // running: one picture may wait at several (a panel's cards and buttons) at once.
        struct Wanted {
            ShownSize size;
            int frames = 0;
            uint64_t lastFrame = 0;
        };
        std::vector<Wanted> wanted;
        uint64_t settledAt = 0;  // the frame it was last painted for a size it had stood in for
    };
    // One command of the list, with the texture and boxes it draws with.
    struct Item {
        size_t cmd = 0;
        SDL_Texture* texture = nullptr;  // null with a sprite: nothing to draw
        int texW = 0, texH = 0;
        bool opaque = false;
        bool whole = false;     // the texture is the whole box (painted or composed for it): no slicing
        bool exact = false;     // a plain copy on whole pixels: the same pixels however it is clipped
        bool settling = false;  // drawn by a stand-in for now: looked at again every frame
        // A sliced picture's texture painted for another box (a stand-in): its size there, so
        // that it is cut again into this box's pieces rather than stretched whole.
        ShownSize from{};
        SDL_Rect box{};     // exact: where the texture lands (the whole box, before any fill)
        SDL_Rect bounds{};  // every pixel it may touch, on screen and inside its clip
        size_t hash = 0;
    };
    struct Piece;
    // A picture taking turns with one shown, being painted into the cache a band at a time.
    struct Turn {
        std::weak_ptr<const Sprite> sprite;
        ShownSize size;
        int row = 0;
        bool opaque = true;
        std::unique_ptr<PictureCache::Writer> writer;
    };

    void Resolve(const DrawList& list, std::vector<Item>& out);
    // Resolves only what is not the same command in the same place at either end of the list
    // as last frame; sets how many items at the bottom and the top are unchanged.
    void ResolveChanges(const DrawList& list, std::vector<Item>& out, size_t& same, size_t& sameTop);
    Item ResolveOne(const DrawCmd& cmd, size_t index);
    ShownSize SizeToPaint(const DrawCmd& cmd, int x0, int y0, int w, int h) const;
    SDL_Texture* KeptTexture(const std::shared_ptr<const Image>& image, bool& opaque);
    const Painted* PaintedFor(const DrawCmd& cmd, const ShownSize& size, bool& exact);
    Painted PaintTexture(const Sprite& sprite, const ShownSize& size);
    void QueueTurns(const Sprite& sprite, const ShownSize& size);
    void PaintTurnBand();
    // Counts `size` as wanted in this frame; returns for how many frames running it has been.
    int WantedFrames(PaintedSprite& ps, const ShownSize& size);
    SDL_Texture* Upload(Image&& image, bool& opaque);
    static bool ToArgb(Image& image);
    void Track(SDL_Texture* texture, size_t bytes, bool opaque);
    void Forget(SDL_Texture* texture);
    void DropUnused();
    std::vector<SDL_Rect> Damage(const DrawList& list, const std::vector<Item>& items, size_t same, size_t sameTop);

    void DrawItems(const DrawList& list, const std::vector<Item>& items, const SDL_Rect* area);
    size_t StillRun(const std::vector<Item>& items, size_t same) const;
    void WatchStill(const DrawList& list, std::vector<Item>& items, size_t still);
    void DropStill();
    void ReleaseUnderStill(std::vector<Item>& items);
    void LetGoUnderStill(SDL_Texture* texture, std::vector<Item>& items);
    bool DrawIntoLayer(const DrawList& list, std::vector<Item>& items, size_t first);
    // NotHeld: the cache cannot give the picture for this draw (nothing was drawn); Broken: it
    // broke off part way through (part of it was drawn).
    enum class CacheDraw { Drawn, NotHeld, Broken };
    CacheDraw DrawFromCache(const DrawCmd& cmd, const Item& item);
    // Whether the layer's bottom is an opaque picture covering the screen that the picture
    // cache holds (its key and size), so that it can be read into the layer instead of drawn.
    bool CachedBottom(const DrawList& list, const std::vector<Item>& items, std::string& key, ShownSize& size) const;
    bool ReadBottom(const std::string& key, const ShownSize& size, SDL_Texture* layer);
    void DrawItem(const DrawCmd& cmd, const Item& item, const SDL_Rect* area);
    void DrawPieces(const DrawCmd& cmd, const Item& item);
    void DrawRadial(const DrawCmd& cmd, SDL_Texture* texture, float amount);
    void DrawFlatBox(const DrawCmd& cmd);
    bool ApplyClip(const Rect& clip, const SDL_Rect* area);

    SDL_Renderer* renderer_;
    bool retained_;
    bool whole_ = true;
    int outW_ = 0, outH_ = 0;
    std::unordered_map<const Image*, Kept> kept_;
    std::unordered_map<const Sprite*, PaintedSprite> painted_;
    std::unordered_map<SDL_Texture*, size_t> textureSizes_;
    size_t bytes_ = 0;
    size_t peak_ = 0;
    size_t paints_ = 0;
    size_t cacheHits_ = 0;
    std::unique_ptr<PictureCache> cache_;
    std::vector<Turn> turns_;
    uint64_t frame_ = 0;
    uint64_t sweepAt_ = 0;  // the first frame an unshown painted size may be due to go
    int drawsSinceSweep_ = 0;
    bool anyUnshown_ = false;  // the last look over painted sizes kept some not shown
    double firstScreenBudget_ = 0.0;  // seconds of painting a frame while the first screen fills in
    uint64_t paintDeadline_ = 0;      // in performance counter ticks; 0: no limit this frame
    size_t paintedThisFrame_ = 0;
    size_t deferred_ = 0;
    bool paintEvery_ = false;
    bool unsettled_ = false;  // the last frame drew a painted picture scaled from another size
    DrawList last_;
    std::vector<Item> lastItems_;
    SDL_Texture* still_ = nullptr;  // items [0, stillItems_) drawn once, in the window's format
    size_t stillItems_ = 0;
    size_t stillRun_ = 0;  // the shortest unchanged bottom run seen over the last stillFrames_
    int stillFrames_ = 0;
    int stillWait_;            // frames a run must stay still to become the layer (a first screen's wait at first)
    uint64_t stillMade_ = 0;   // the frame the layer was made
    size_t baseItems_ = 0;     // items of the screen's layer as it first formed by waiting
    std::vector<Item> items_;
    std::vector<SDL_Rect> damage_;
    std::vector<SDL_Texture*> shown_;
};

}  // namespace engine
