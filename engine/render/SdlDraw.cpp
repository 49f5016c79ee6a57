#include "engine/render/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSweepEvery = 120;          // frames; dead pictures give their textures back about every two seconds
constexpr int kSettleFrames = 8;          // frames a picture stays at a new size before it is painted for it
constexpr uint64_t kKeepFrames = 120;     // frames an unshown painted size is kept, in case it comes back
constexpr uint64_t kKeepLargeFrames = 8;  // the same for a large one
constexpr size_t kLargeBytes = 256u << 10;
constexpr size_t kKeepBytes = 16u << 10;  // a picture this size is kept kKeepFrames, a larger one less
constexpr size_t kStandInBytes = 64u << 10;  // stand-ins this large go as soon as their picture settles
constexpr long long kBandPixels = 128 * 1024;  // larger pictures are painted in bands
constexpr int kBandRows = 64;
constexpr double kTurnSeconds = 0.006;  // of an idle frame spent painting pictures that take turns
constexpr int kStillFrames = 30;        // frames the bottom of a frame stays unchanged before it becomes a still layer
// The first layer of a screen comes sooner: until it does, each large picture at the bottom
// (the backgrounds, the board's frame) is held as a texture of its own beside the window. After
// 3 frames rather than 8 the backgrounds go before the rest of a first screen is painted (the
// round's first half second peaked about 1 MB higher).
constexpr int kFirstStillFrames = 3;
constexpr int kMaxStillFrames = 600;    // after each change that undoes a layer the wait doubles, up to this
constexpr int kGrowFrames = 120;        // a layer grows only over a run still this long
constexpr long long kGrowShare = 20;    // and only by pictures covering a twentieth of the screen
constexpr size_t kMinStillItems = 2;
constexpr float kRoom = 1.25f;  // a picture growing past its painted size is painted this much larger
constexpr size_t kMaxDamageBoxes = 8;
constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Offsets are in screen pixels with y down; rotation counts counter-clockwise as seen.
SDL_FPoint Rotated(float ox, float oy, float degrees) {
    if (degrees == 0.f) return {ox, oy};
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {ox * c + oy * s, -ox * s + oy * c};
}

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : (long long)r.w * r.h; }

// Every pixel a box can touch: rotated about its centre, widened by what filtering spills.
SDL_Rect Reach(const Rect& box, float rotation, int spill) {
    float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    if (rotation != 0.f) {
        const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
        x0 = y0 = 1e30f;
        x1 = y1 = -1e30f;
        for (Vec2 corner : {Vec2{box.x, box.y}, Vec2{box.x + box.w, box.y}, Vec2{box.x, box.y + box.h},
                            Vec2{box.x + box.w, box.y + box.h}}) {
            SDL_FPoint o = Rotated(corner.x - cx, corner.y - cy, rotation);
            x0 = std::min(x0, cx + o.x);
            x1 = std::max(x1, cx + o.x);
            y0 = std::min(y0, cy + o.y);
            y1 = std::max(y1, cy + o.y);
        }
    }
    int ix0 = int(std::floor(x0)) - spill, iy0 = int(std::floor(y0)) - spill;
    int ix1 = int(std::ceil(x1)) + spill, iy1 = int(std::ceil(y1)) + spill;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

SDL_Rect ClipBox(const Rect& clip) {
    int x0 = int(std::lround(clip.x)), y0 = int(std::lround(clip.y));
    int x1 = int(std::lround(clip.x + clip.w)), y1 = int(std::lround(clip.y + clip.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

size_t Hash(const DrawCmd& c, SDL_Texture* texture) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(uint64_t(reinterpret_cast<uintptr_t>(c.sprite.get())));
    mix(uint64_t(reinterpret_cast<uintptr_t>(texture)));
    for (float f : {c.dest.x, c.dest.y, c.dest.w, c.dest.h, c.rotation, c.sliceScale, c.fillAmount, c.clip.x, c.clip.y,
                    c.clip.w, c.clip.h})
        mix(Bits(f));
    mix(uint64_t(c.tint.r) | uint64_t(c.tint.g) << 8 | uint64_t(c.tint.b) << 16 | uint64_t(c.tint.a) << 24 |
        uint64_t(c.sliced) << 32 | uint64_t(c.flipX) << 33 | uint64_t(c.fill) << 34);
    return size_t(h);
}

// Joins boxes that overlap or nearly touch, then the cheapest pairs until few are left.
void MergeBoxes(std::vector<SDL_Rect>& boxes) {
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < boxes.size() && !again; ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                SDL_Rect grown{boxes[i].x - 4, boxes[i].y - 4, boxes[i].w + 8, boxes[i].h + 8};
                if (!Overlap(grown, boxes[j])) continue;
                boxes[i] = Union(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + long(j));
                again = true;
                break;
            }
    }
    while (boxes.size() > kMaxDamageBoxes) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long long extra = Area(Union(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]);
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        boxes[bi] = Union(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + long(bj));
    }
}

// How long an unshown size is kept, in case it comes back: the larger it is, the shorter, so
// that what an animation left behind weighs about the same whatever its size.
uint64_t KeepFrames(size_t width, size_t height) {
    const size_t bytes = width * height * 4;
    if (bytes >= kLargeBytes) return kKeepLargeFrames;
    return std::clamp<uint64_t>(kKeepFrames * kKeepBytes / std::max<size_t>(bytes, 1), kKeepLargeFrames, kKeepFrames);
}

float Amount(const DrawCmd& cmd) { return cmd.fill == FillMethod::None ? 1.f : Clamp01(cmd.fillAmount); }
bool PartRadial(const DrawCmd& cmd) { return cmd.fill == FillMethod::Radial360 && Amount(cmd) < 1.f; }

}  // namespace

// One axis-aligned part of a picture: a source box in texture pixels and where it lands.
struct SdlDraw::Piece {
    float sx0, sy0, sx1, sy1;
    float dx0, dy0, dx1, dy1;
    bool flipped = false;
};

SdlDraw::SdlDraw(SDL_Renderer* renderer, bool retained)
    : renderer_(renderer), retained_(retained), stillWait_(kFirstStillFrames) {}

SdlDraw::~SdlDraw() {
    still_ = nullptr;  // among the textures below
    for (auto& [texture, bytes] : textureSizes_) SDL_DestroyTexture(texture);
}

size_t SdlDraw::cachedTextures() const { return textureSizes_.size(); }

void SdlDraw::Forget(SDL_Texture* texture) {
    if (!texture) return;
    auto it = textureSizes_.find(texture);
    if (it != textureSizes_.end()) {
        bytes_ -= it->second;
        textureSizes_.erase(it);
    }
    SDL_DestroyTexture(texture);
}

// Straight RGBA bytes to the window's own format in place (so that drawing is a copy or a
// blend, not a conversion as well); true when every pixel is opaque.
bool SdlDraw::ToArgb(Image& image) {
    bool opaque = true;
    uint8_t* p = image.rgba.data();
    for (size_t i = 0, n = image.rgba.size() / 4; i < n; ++i, p += 4) {
        const uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        opaque &= p[3] == 255;
        std::memcpy(p, &argb, 4);
    }
    return opaque;
}

void SdlDraw::Track(SDL_Texture* texture, size_t bytes, bool opaque) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textureSizes_[texture] = bytes;
    bytes_ += bytes;
    peak_ = std::max(peak_, bytes_);
}

SDL_Texture* SdlDraw::Upload(Image&& image, bool& opaque) {
    opaque = false;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::Warning("Draw: a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                     " with " + std::to_string(image.rgba.size()) + " bytes is malformed; it is not drawn");
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::Warning(std::string("Draw: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    opaque = ToArgb(image);
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    Track(texture, image.rgba.size(), opaque);
    return texture;
}

void SdlDraw::SweepDeadTextures() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.image.expired()) {
            Forget(it->second.texture);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = painted_.begin(); it != painted_.end();) {
        if (it->second.sprite.expired()) {
            for (auto& p : it->second.sizes) Forget(p.texture);
            it = painted_.erase(it);
        } else {
            ++it;
        }
    }
    drawsSinceSweep_ = 0;
}

void SdlDraw::DropStill() {
    if (still_) Forget(still_);
    still_ = nullptr;
    stillItems_ = 0;
    stillFrames_ = 0;
}

// How many items from the bottom are what they were last frame, in place, with the same texture.
size_t SdlDraw::StillRun(const std::vector<Item>& items, size_t same) const {
    size_t i = 0;
    for (; i < same && i < items.size() && i < lastItems_.size(); ++i)
        if (items[i].texture != lastItems_[i].texture || items[i].exact != lastItems_[i].exact) break;
    return i;
}

// A bottom run that stays unchanged long enough is drawn once into the still layer; the
// frame that makes it is drawn whole, and so is one that changes any part of it.
void SdlDraw::WatchStill(const DrawList& list, std::vector<Item>& items, size_t still) {
    if (!retained_) return;
    bool remake = false;
    if (still_ && still < stillItems_) {
        // Something that changes now and then (a counter's digit) reached into the layer: the
        // next one waits longer, so that it forms below whatever changes.
        // A layer that stood for long and is undone from its very bottom gave way to a new
        // screen, whose first layer comes as soon as any; one undone soon after it formed
        // waits longer each time, as when the change reaches into it from above.
        const bool newScreen = still == 0 && frame_ >= stillMade_ + uint64_t(kGrowFrames);
        DropStill();
        stillWait_ = newScreen ? kFirstStillFrames : std::min(std::max(stillWait_, kStillFrames) * 2, kMaxStillFrames);
        whole_ = true;
        // What lies below the change stood still with the layer: it becomes the new layer at
        // once, its large pictures read back one at a time, instead of all of them coming back
        // as textures until a layer forms again (a panel closing over the backgrounds).
        remake = cache_ && still >= kMinStillItems;
        // A layer undone soon after it was made again sits under something still settling (a
        // panel's parts closing one after another): the next is made no higher than the first
        // layer of the screen, so that it is not made again at every step.
        if (remake && frame_ < stillMade_ + uint64_t(kStillFrames)) {
            still = std::min(still, baseItems_);
            remake = still >= kMinStillItems;
        }
    }
    // The run is watched even while a layer stands, so that a longer still run (a large
    // picture above the layer that settled late) grows it.
    stillRun_ = stillFrames_ == 0 ? still : std::min(stillRun_, still);
    if (stillRun_ < kMinStillItems || (still_ && stillRun_ <= stillItems_)) {
        stillFrames_ = 0;
        return;
    }
    ++stillFrames_;
    if (!still_) {
        if (stillFrames_ < stillWait_ && !remake) return;
    } else {
        if (stillFrames_ < std::max(stillWait_, kGrowFrames)) return;
        long long added = 0;
        for (size_t i = stillItems_; i < stillRun_ && i < items.size(); ++i) added += Area(items[i].bounds);
        if (added * kGrowShare < (long long)outW_ * outH_) {
            stillFrames_ = 0;
            return;
        }
        // Grown in place: the layer holds what it stood for (pictures whose textures it let go
        // among them), and what has stood still above it since is drawn onto it.
        SDL_Texture* layer = still_;
        still_ = nullptr;
        SDL_SetRenderTarget(renderer_, layer);
        const bool grown = DrawIntoLayer(list, items, stillItems_);
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!grown) {
            // Part of what it grew by did not come back whole: no layer this time, the frame
            // is drawn whole from the pictures themselves.
            Forget(layer);
            stillItems_ = 0;
            stillFrames_ = 0;
            whole_ = true;
            Resolve(list, items);
            return;
        }
        still_ = layer;
        stillItems_ = stillRun_;
        stillFrames_ = 0;
        ReleaseUnderStill(items);
        whole_ = true;
        return;
    }
    DropStill();
    // Each large picture is let go as soon as the layer holds it, so that making the layer
    // never holds the background's pixels twice (in its texture and in the layer): one that
    // covers the screen and is in the picture cache goes before the layer is made, which then
    // takes its place in memory, and is read into it from the cache.
    std::string bottomKey;
    ShownSize bottomSize;
    const bool fromCache = CachedBottom(list, items, bottomKey, bottomSize);
    if (fromCache && items[0].texture) LetGoUnderStill(items[0].texture, items);
    still_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
    if (!still_) {
        stillFrames_ = 0;
        Resolve(list, items);  // pictures let go for the layer, or under the one undone, come back
        return;
    }
    Track(still_, size_t(outW_) * size_t(outH_) * 4, true);
    SDL_Texture* layer = still_;
    still_ = nullptr;  // the layer is drawn plainly, item by item
    SDL_SetRenderTarget(renderer_, layer);
    DrawItems(list, {}, nullptr);
    size_t first = 0;
    if (fromCache) {
        if (ReadBottom(bottomKey, bottomSize, layer))
            first = 1;
        else
            Resolve(list, items);  // broke off: painted again and drawn as any other item
    }
    if (!DrawIntoLayer(list, items, first)) {
        // A picture let go under the old layer could not come back at its own size: no layer
        // this time, everything is looked up and drawn as any frame's pictures are.
        SDL_SetRenderTarget(renderer_, nullptr);
        Forget(layer);
        stillFrames_ = 0;
        Resolve(list, items);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    still_ = layer;
    stillItems_ = stillRun_;
    stillMade_ = frame_;
    if (!remake) baseItems_ = stillItems_;
    ReleaseUnderStill(items);
    whole_ = true;
}

// While the still layer stands for them, the large pictures in it that the picture cache can
// give back need no texture: the layer holds their pixels, and a frame that undoes it reads
// them back instead of painting them.
void SdlDraw::ReleaseUnderStill(std::vector<Item>& items) {
    if (!cache_) return;
    for (size_t i = 0; i < stillItems_ && i < items.size(); ++i) {
        SDL_Texture* t = items[i].texture;
        if (!t || (long long)items[i].texW * items[i].texH <= kBandPixels) continue;
        LetGoUnderStill(t, items);
    }
}

// Items [first, stillRun_) onto the layer that is the render target, each large picture let go
// as soon as the layer holds it (unless it is drawn again above). A picture let go under the
// layer before is looked up again just before it is drawn, so that only one is held at a time;
// false when one comes back only as a stand-in of another size.
bool SdlDraw::DrawIntoLayer(const DrawList& list, std::vector<Item>& items, size_t first) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < stillRun_ && i < items.size(); ++i) {
        if (Empty(items[i].bounds)) continue;
        const DrawCmd& cmd = list.cmds[items[i].cmd];
        if (!items[i].texture && cmd.sprite) {
            // Let go under the layer before: read back a band at a time straight onto it, so
            // that the new layer and the picture are never held whole at once.
            const CacheDraw read = DrawFromCache(cmd, items[i]);
            if (read == CacheDraw::Drawn) continue;
            if (read == CacheDraw::Broken) return false;
            // Painted for its own size, in time or not: the layer holds what it stood for.
            const uint64_t deadline = paintDeadline_;
            const bool every = paintEvery_;
            paintDeadline_ = 0;
            paintEvery_ = true;
            items[i] = ResolveOne(cmd, items[i].cmd);
            paintDeadline_ = deadline;
            paintEvery_ = every;
            if (items[i].settling) return false;
        }
        DrawItem(cmd, items[i], nullptr);
        SDL_Texture* t = items[i].texture;
        if (!t || (long long)items[i].texW * items[i].texH <= kBandPixels) continue;
        const bool usedAgain = std::any_of(items.begin() + long(i) + 1, items.end(),
                                           [t](const Item& other) { return other.texture == t; });
        if (!usedAgain) LetGoUnderStill(t, items);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

// An exact plain copy of a large picture the cache holds at the size it is shown, drawn onto
// the render target a band of rows at a time: for a 1:1 copy blending band by band gives the
// pixels blending the whole picture does, without a texture of all of it.
SdlDraw::CacheDraw SdlDraw::DrawFromCache(const DrawCmd& cmd, const Item& item) {
    const Sprite& sprite = *cmd.sprite;
    if (!cache_ || sprite.cacheKey.empty() || !sprite.PaintedOnDemand() || !item.exact || item.settling ||
        (cmd.sliced && sprite.IsSliced()) || cmd.fill != FillMethod::None || cmd.rotation != 0.f || cmd.flipX ||
        cmd.tint.a == 0 || Empty(item.box) || (long long)item.box.w * item.box.h <= kBandPixels)
        return CacheDraw::NotHeld;
    const int x0 = int(std::lround(cmd.dest.x)), y0 = int(std::lround(cmd.dest.y));
    const int w = std::max(1, int(std::lround(cmd.dest.x + cmd.dest.w)) - x0);
    const int h = std::max(1, int(std::lround(cmd.dest.y + cmd.dest.h)) - y0);
    const ShownSize size = SizeToPaint(cmd, x0, y0, w, h);
    const int tw = size.crop.w > 0.f ? int(std::lround(size.crop.w)) : size.width;
    const int th = size.crop.w > 0.f ? int(std::lround(size.crop.h)) : size.height;
    if (tw != item.box.w || th != item.box.h || !cache_->Has(sprite.cacheKey, size)) return CacheDraw::NotHeld;
    if (!ApplyClip(cmd.clip, nullptr)) return CacheDraw::Drawn;  // nothing of it is seen
    SDL_Texture* band = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw,
                                          std::min(kBandRows, th));
    if (!band) return CacheDraw::NotHeld;
    peak_ = std::max(peak_, bytes_ + size_t(tw) * size_t(std::min(kBandRows, th)) * 4);
    SDL_SetTextureScaleMode(band, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(band, cmd.tint.r, cmd.tint.g, cmd.tint.b);
    SDL_SetTextureAlphaMod(band, cmd.tint.a);
    bool opaque = false, drew = false;
    const bool read = cache_->Read(sprite.cacheKey, size, tw, th, opaque, [&](const uint8_t* argb, int y, int rows) {
        SDL_SetTextureBlendMode(band, opaque && cmd.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect src{0, 0, tw, rows}, dst{item.box.x, item.box.y + y, tw, rows};
        SDL_UpdateTexture(band, &src, argb, tw * 4);  // waits for the last band's copy
        SDL_RenderCopy(renderer_, band, &src, &dst);
        drew = true;
    });
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(band);
    if (!read) return drew ? CacheDraw::Broken : CacheDraw::NotHeld;
    ++paints_;
    ++cacheHits_;
    QueueTurns(sprite, size);
    return CacheDraw::Drawn;
}

bool SdlDraw::CachedBottom(const DrawList& list, const std::vector<Item>& items, std::string& key,
                           ShownSize& size) const {
    if (!cache_ || items.empty()) return false;
    const Item& bottom = items[0];
    const DrawCmd& cmd = list.cmds[bottom.cmd];
    SDL_Texture* t = bottom.texture;
    const SDL_Rect screen{0, 0, outW_, outH_};
    if (!t) {
        // Let go under a layer just undone: the picture cache holds it if it was let go for it.
        const Sprite* sprite = cmd.sprite.get();
        if (!sprite || sprite->cacheKey.empty() || !sprite->PaintedOnDemand() || !bottom.exact || cmd.sliced ||
            !(cmd.tint == Color::White()) || cmd.clip.w != 0.f || cmd.fill != FillMethod::None ||
            !(bottom.box.x == 0 && bottom.box.y == 0 && bottom.box.w == outW_ && bottom.box.h == outH_) ||
            (long long)outW_ * outH_ <= kBandPixels)
            return false;
        key = sprite->cacheKey;
        size = ShownSize{outW_, outH_};
        return cache_->Has(key, size);
    }
    if (!t || !bottom.exact || !bottom.opaque || !(cmd.tint == Color::White()) || cmd.clip.w != 0.f ||
        cmd.fill != FillMethod::None || bottom.texW != outW_ || bottom.texH != outH_ || !Contains(bottom.box, screen) ||
        !Contains(screen, bottom.box) || (long long)outW_ * outH_ <= kBandPixels)
        return false;
    if (std::any_of(items.begin() + 1, items.end(), [t](const Item& other) { return other.texture == t; }))
        return false;
    for (const auto& [sp, ps] : painted_) {
        auto it = std::find_if(ps.sizes.begin(), ps.sizes.end(), [t](const Painted& p) { return p.texture == t; });
        if (it == ps.sizes.end()) continue;
        auto sprite = ps.sprite.lock();
        if (!sprite || sprite->cacheKey.empty() || !cache_->Has(sprite->cacheKey, it->size)) return false;
        key = sprite->cacheKey;
        size = it->size;
        return true;
    }
    return false;
}

bool SdlDraw::ReadBottom(const std::string& key, const ShownSize& size, SDL_Texture* layer) {
    SDL_RenderFlush(renderer_);  // the layer's clearing, still queued, must not land on what is read
    bool opaque = false;
    std::vector<uint32_t> band;
    const bool read = cache_->Read(key, size, outW_, outH_, opaque, [&](const uint8_t* argb, int y, int rows) {
        // The layer has no alpha: its unused byte stays 0, as drawing the picture leaves it.
        band.resize(size_t(outW_) * size_t(rows));
        std::memcpy(band.data(), argb, band.size() * 4);
        for (uint32_t& px : band) px &= 0x00FFFFFFu;
        SDL_Rect area{0, y, outW_, rows};
        SDL_UpdateTexture(layer, &area, band.data(), outW_ * 4);
    });
    return read && opaque;
}

void SdlDraw::LetGoUnderStill(SDL_Texture* t, std::vector<Item>& items) {
    if (!cache_) return;
    for (auto& [key, ps] : painted_) {
        auto sprite = ps.sprite.lock();
        if (!sprite || sprite->cacheKey.empty()) continue;
        auto it = std::find_if(ps.sizes.begin(), ps.sizes.end(), [t](const Painted& p) { return p.texture == t; });
        if (it == ps.sizes.end()) continue;
        Forget(t);
        ps.sizes.erase(it);
        for (Item& other : items)
            if (other.texture == t) other.texture = nullptr;  // drawn by the layer while it stands
        return;
    }
}

void SdlDraw::OutputResized() {
    DropStill();
    stillWait_ = kFirstStillFrames;
    for (auto& [key, ps] : painted_)
        for (auto& p : ps.sizes) Forget(p.texture);
    painted_.clear();
    whole_ = true;
}

SDL_Texture* SdlDraw::KeptTexture(const std::shared_ptr<const Image>& image, bool& opaque) {
    auto it = kept_.find(image.get());
    if (it != kept_.end()) {
        const auto& held = it->second.image;
        bool same = !held.owner_before(image) && !image.owner_before(held);
        if (same) {
            opaque = it->second.opaque;
            return it->second.texture;
        }
        // The address belongs to a new picture now; the old texture shows something else.
        Forget(it->second.texture);
        kept_.erase(it);
    }
    Kept kept{image, Upload(Image(*image), opaque), false};
    kept.opaque = opaque;
    kept_.emplace(image.get(), kept);
    return kept.texture;
}

namespace {

// Whether a sliced picture painted for box `have` can stand in for box `want`, cut again into
// its pieces: not when it has no room left for a middle that the wanted box shows (a box
// squeezed to its corners), since that piece would be smeared from one texel.
bool SlicesServe(const Sprite& sprite, const ShownSize& have, const ShownSize& want) {
    const SliceCuts h = CutSlices(sprite, Rect{0.f, 0.f, float(have.width), float(have.height)}, have.sliceScale, true);
    const SliceCuts w = CutSlices(sprite, Rect{0.f, 0.f, float(want.width), float(want.height)}, want.sliceScale, true);
    return (h.dx[2] > h.dx[1] || w.dx[2] <= w.dx[1]) && (h.dy[2] > h.dy[1] || w.dy[2] <= w.dy[1]);
}

}  // namespace

const SdlDraw::Painted* SdlDraw::PaintedFor(const DrawCmd& cmd, const ShownSize& size, bool& exact) {
    const SpritePtr& sprite = cmd.sprite;
    PaintedSprite& ps = painted_[sprite.get()];
    bool same = !ps.sprite.owner_before(sprite) && !sprite.owner_before(ps.sprite);
    if (!same) {  // a new picture at an old address, or the first use
        for (auto& p : ps.sizes) Forget(p.texture);
        ps = PaintedSprite{};
        ps.sprite = sprite;
    }
    for (auto& p : ps.sizes)
        if (p.size == size) {
            p.lastUsed = frame_;
            exact = true;
            return &p;
        }
    // A seen part is made for its one box. Anything else may stand in, scaled, at a size it
    // has no texture for: a sliced box too, for a box of another size (a panel popping in
    // scales as a whole anyway).
    const bool sliced = size.sliceScale > 0.f;
    Painted* standIn = nullptr;
    if (size.crop.w == 0.f && !paintEvery_)
        for (auto& p : ps.sizes) {
            if (p.size.crop.w > 0.f || (p.size.sliceScale > 0.f) != sliced || !p.texture) continue;
            if (sliced && !SlicesServe(*sprite, p.size, size)) continue;
            bool covers = p.width >= size.width && p.height >= size.height;
            bool standInCovers = standIn && standIn->width >= size.width && standIn->height >= size.height;
            if (!standIn || (covers && (!standInCovers || p.width * p.height < standIn->width * standIn->height)) ||
                (!covers && !standInCovers && p.width * p.height > standIn->width * standIn->height))
                standIn = &p;
        }
    ShownSize paintSize = size;
    exact = true;
    const uint64_t standInUsed = standIn ? standIn->lastUsed : 0;
    if (standIn) {
        if (standIn->width >= size.width && standIn->height >= size.height) {
            if (WantedFrames(ps, size) < kSettleFrames) {
                standIn->lastUsed = frame_;
                unsettled_ = true;
                exact = false;
                return standIn;
            }
        } else if ((long long)size.width * size.height >= kBandPixels) {
            // A large picture growing past its size (a panel popping in) is stretched from the
            // one it has until it settles: painting it larger as well would hold two at once.
            standIn->lastUsed = frame_;
            unsettled_ = true;
            exact = false;
            if (WantedFrames(ps, size) < kSettleFrames) return standIn;
            exact = true;
        } else {
            // Growing past every size it has (a pop-in, a pulse): room to grow, settled later.
            paintSize.width = int(std::ceil(float(size.width) * kRoom));
            paintSize.height = int(std::ceil(float(size.height) * kRoom));
            if (sliced) paintSize.sliceScale = size.sliceScale * kRoom;
            unsettled_ = true;
            exact = false;
        }
    }
    if (paintDeadline_ != 0 && paintedThisFrame_ > 0 && SDL_GetPerformanceCounter() > paintDeadline_) {
        // Out of time for this frame: what it has stands in, else it is left out until it is painted.
        ++deferred_;
        unsettled_ = true;
        exact = false;
        if (standIn) standIn->lastUsed = frame_;
        return standIn;
    }
    // A large stand-in that this painting replaces goes first, unless another picture of this
    // frame or the last draws with it: a panel that popped in is never held at two sizes.
    if (exact && standIn && standInUsed < frame_ && size_t(standIn->width) * size_t(standIn->height) * 4 >= kLargeBytes &&
        std::none_of(lastItems_.begin(), lastItems_.end(),
                     [t = standIn->texture](const Item& it) { return it.texture == t && !it.settling; })) {
        Forget(standIn->texture);
        ps.sizes.erase(ps.sizes.begin() + (standIn - ps.sizes.data()));
        standIn = nullptr;
    }
    ++paintedThisFrame_;
    Painted p = PaintTexture(*sprite, paintSize);
    p.lastUsed = frame_;
    if (exact) {
        std::erase_if(ps.wanted, [&](const PaintedSprite::Wanted& w) { return w.size == size; });
        if (standIn) {
            ps.settledAt = frame_;
            sweepAt_ = frame_;  // its stand-ins are looked over at the end of this frame
        }
    }
    ps.sizes.push_back(p);
    return &ps.sizes.back();
}

int SdlDraw::WantedFrames(PaintedSprite& ps, const ShownSize& size) {
    // A size not drawn in the frame before starts its wait again: a pulse passing through sizes
    // is not painted at each.
    std::erase_if(ps.wanted, [&](const PaintedSprite::Wanted& w) { return w.lastFrame + 1 < frame_; });
    for (auto& w : ps.wanted)
        if (w.size == size) {
            if (w.lastFrame != frame_) {
                ++w.frames;
                w.lastFrame = frame_;
            }
            return w.frames;
        }
    ps.wanted.push_back({size, 1, frame_});
    return 1;
}

SdlDraw::Painted SdlDraw::PaintTexture(const Sprite& sprite, const ShownSize& size) {
    ++paints_;
    Painted p;
    p.size = size;
    const bool sliced = size.sliceScale > 0.f && sprite.IsSliced();
    const int w = size.crop.w > 0.f ? int(std::lround(size.crop.w)) : size.width;
    const int h = size.crop.w > 0.f ? int(std::lround(size.crop.h)) : size.height;
    const float sx = float(size.width) / float(std::max(sprite.width, 1));
    const float sy = float(size.height) / float(std::max(sprite.height, 1));
    const bool uniform = std::fabs(sx - sy) <= 0.01f * std::max(sx, sy);
    if ((!sliced && !uniform) || (sliced && size.crop.w > 0.f) || (long long)w * h <= kBandPixels) {
        Image pixels = PaintShown(sprite, size);
        p.width = pixels.width;
        p.height = pixels.height;
        p.texture = Upload(std::move(pixels), p.opaque);
        return p;
    }
    // A large picture (a background, a big panel) is made a band at a time straight into its
    // texture, so that making it never holds more than a band of pixels beside the texture,
    // unless a start before this one made it already.
    const bool cacheable = cache_ && !sprite.cacheKey.empty();
    if (cacheable) {
        // Read a band at a time straight into the texture: the picture is not held twice.
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        const bool read = cache_->Read(sprite.cacheKey, size, w, h, opaque, [&](const uint8_t* argb, int y, int rows) {
            if (!texture)
                texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!texture) return;
            SDL_Rect area{0, y, w, rows};
            SDL_UpdateTexture(texture, &area, argb, w * 4);
        });
        if (read && texture) {
            p.texture = texture;
            p.width = w;
            p.height = h;
            p.opaque = opaque;
            Track(p.texture, size_t(w) * size_t(h) * 4, p.opaque);
            ++cacheHits_;
            QueueTurns(sprite, size);
            return p;
        }
        if (texture) SDL_DestroyTexture(texture);  // broke off part way: painted afresh below
    }
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!p.texture) {
        Log::Warning(std::string("Draw: cannot make a texture: ") + SDL_GetError());
        return p;
    }
    p.width = w;
    p.height = h;
    p.opaque = true;
    std::unique_ptr<PictureCache::Writer> writer;
    if (cacheable) writer = std::make_unique<PictureCache::Writer>(*cache_, sprite.cacheKey, size, w, h);
    const Image source = sliced ? SliceSource(sprite, size) : Image();
    const float x0 = size.crop.w > 0.f ? size.crop.x : 0.f, y0 = size.crop.w > 0.f ? size.crop.y : 0.f;
    for (int y = 0; y < h; y += kBandRows) {
        const int rows = std::min(kBandRows, h - y);
        Image pixels;
        if (sliced) {
            pixels = ComposeShown(sprite, source, size, y, rows);
        } else {
            ShownSize band = size;
            band.crop = Rect{x0, y0 + float(y), float(w), float(rows)};
            pixels = PaintShown(sprite, band);
        }
        p.opaque &= ToArgb(pixels);
        SDL_Rect area{0, y, pixels.width, pixels.height};
        SDL_UpdateTexture(p.texture, &area, pixels.rgba.data(), pixels.width * 4);
        if (writer) writer->Rows(pixels.rgba.data(), pixels.height);
    }
    if (writer) writer->Finish(p.opaque);
    Track(p.texture, size_t(w) * size_t(h) * 4, p.opaque);
    if (cacheable) QueueTurns(sprite, size);
    return p;
}

void SdlDraw::QueueTurns(const Sprite& sprite, const ShownSize& size) {
    if (sprite.takesTurnsWith.empty() || size.crop.w > 0.f || size.sliceScale > 0.f ||
        (long long)size.width * size.height <= kBandPixels)
        return;
    for (const auto& weak : sprite.takesTurnsWith) {
        auto other = weak.lock();
        if (!other || other->cacheKey.empty() || !other->PaintedOnDemand() || other->IsSliced()) continue;
        // Only what PaintTexture would read back for this size: a whole picture, scaled evenly.
        const float sx = float(size.width) / float(std::max(other->width, 1));
        const float sy = float(size.height) / float(std::max(other->height, 1));
        if (std::fabs(sx - sy) > 0.01f * std::max(sx, sy)) continue;
        const bool queued = std::any_of(turns_.begin(), turns_.end(), [&](const Turn& t) {
            return t.size == size && !t.sprite.owner_before(weak) && !weak.owner_before(t.sprite);
        });
        if (!queued) turns_.push_back(Turn{weak, size, 0, true, nullptr});
    }
}

// One band of the first picture waiting its turn, painted as PaintTexture paints a large one,
// so that the file reads back as if it had been shown.
void SdlDraw::PaintTurnBand() {
    Turn& t = turns_.front();
    auto sprite = t.sprite.lock();
    if (!sprite || !cache_ || (!t.writer && cache_->Has(sprite->cacheKey, t.size))) {
        turns_.erase(turns_.begin());
        return;
    }
    const int w = t.size.width, h = t.size.height;
    if (!t.writer) t.writer = std::make_unique<PictureCache::Writer>(*cache_, sprite->cacheKey, t.size, w, h);
    const int rows = std::min(kBandRows, h - t.row);
    ShownSize band = t.size;
    band.crop = Rect{0.f, float(t.row), float(w), float(rows)};
    Image pixels = PaintShown(*sprite, band);
    t.opaque &= ToArgb(pixels);
    t.writer->Rows(pixels.rgba.data(), pixels.height);
    t.row += rows;
    if (t.row >= h) {
        t.writer->Finish(t.opaque);
        turns_.erase(turns_.begin());
    }
}

// The size a picture painted on demand is painted for when drawn as `cmd` over the box at
// (x0, y0) of w x h whole pixels.
ShownSize SdlDraw::SizeToPaint(const DrawCmd& cmd, int x0, int y0, int w, int h) const {
    ShownSize size{w, h};
    const bool upright = cmd.rotation == 0.f && !cmd.flipX && !PartRadial(cmd);
    if (cmd.sliced && cmd.sprite->IsSliced()) {
        size.sliceScale = std::round((cmd.sliceScale > 0.f ? cmd.sliceScale : 1.f) * 256.f) / 256.f;
    } else if (upright && cmd.fill == FillMethod::None) {
        // A picture reaching far past the screen (a background stretched wider) has only
        // its seen part painted.
        SDL_Rect seen = Intersection(SDL_Rect{0, 0, outW_, outH_}, SDL_Rect{x0, y0, w, h});
        if (!Empty(seen) && Area(seen) * 13 < (long long)w * h * 10)
            size.crop = Rect{float(seen.x - x0), float(seen.y - y0), float(seen.w), float(seen.h)};
    }
    return size;
}

SdlDraw::Item SdlDraw::ResolveOne(const DrawCmd& cmd, size_t index) {
    Item it;
    it.cmd = index;
    const float amount = Amount(cmd);
    if (!(cmd.dest.w > 0.f) || !(cmd.dest.h > 0.f) || cmd.tint.a == 0 || amount <= 0.f) {
        it.hash = Hash(cmd, nullptr);
        return it;  // nothing to see: no bounds
    }
    SDL_Rect screen{0, 0, outW_, outH_};
    SDL_Rect limit = cmd.clip.w == 0.f ? screen : Intersection(screen, ClipBox(cmd.clip));
    const int x0 = int(std::lround(cmd.dest.x)), y0 = int(std::lround(cmd.dest.y));
    const int w = std::max(1, int(std::lround(cmd.dest.x + cmd.dest.w)) - x0);
    const int h = std::max(1, int(std::lround(cmd.dest.y + cmd.dest.h)) - y0);
    const bool upright = cmd.rotation == 0.f && !cmd.flipX && !PartRadial(cmd);

    if (!cmd.sprite) {
        it.exact = cmd.rotation == 0.f && !PartRadial(cmd);
        it.bounds = Intersection(limit, Reach(cmd.dest, cmd.rotation, it.exact ? 0 : 2));
    } else if (cmd.sprite->PaintedOnDemand() && cmd.sprite->width > 0 && cmd.sprite->height > 0) {
        const ShownSize size = SizeToPaint(cmd, x0, y0, w, h);
        bool exactSize = false;
        const Painted* p = PaintedFor(cmd, size, exactSize);
        if (p) {
            it.texture = p->texture;
            it.opaque = p->opaque;
            it.texW = p->width;
            it.texH = p->height;
            if (size.sliceScale > 0.f && !(p->size == size)) it.from = p->size;
        }
        it.whole = true;
        it.exact = exactSize && upright;
        it.settling = !exactSize;
        it.box = size.crop.w > 0.f
                     ? SDL_Rect{x0 + int(size.crop.x), y0 + int(size.crop.y), p ? p->width : 0, p ? p->height : 0}
                     : SDL_Rect{x0, y0, w, h};
    } else if (cmd.sprite->image) {
        const Image& image = *cmd.sprite->image;
        it.texture = KeptTexture(cmd.sprite->image, it.opaque);
        it.texW = image.width;
        it.texH = image.height;
        it.exact = upright && !(cmd.sliced && cmd.sprite->IsSliced()) && w == image.width && h == image.height;
        it.box = {x0, y0, image.width, image.height};
    }
    if (cmd.sprite && it.texture) it.bounds = Intersection(limit, it.exact ? it.box : Reach(cmd.dest, cmd.rotation, 2));
    it.hash = Hash(cmd, it.texture);
    return it;
}

void SdlDraw::Resolve(const DrawList& list, std::vector<Item>& out) {
    out.clear();
    out.reserve(list.cmds.size());
    for (size_t i = 0; i < list.cmds.size(); ++i) out.push_back(ResolveOne(list.cmds[i], i));
}

void SdlDraw::ResolveChanges(const DrawList& list, std::vector<Item>& out, size_t& same, size_t& sameTop) {
    const size_t n = list.cmds.size(), m = last_.cmds.size();
    same = sameTop = 0;
    if (whole_ || lastItems_.size() != m || !(list.clearColor == last_.clearColor)) {
        Resolve(list, out);
        return;
    }
    while (same < n && same < m && list.cmds[same] == last_.cmds[same]) ++same;
    while (sameTop < n - same && sameTop < m - same && list.cmds[n - 1 - sameTop] == last_.cmds[m - 1 - sameTop])
        ++sameTop;
    out.clear();
    out.reserve(n);
    // The same command gets the same texture, unless a stand-in is waiting to be replaced.
    auto reuse = [&](size_t i, size_t j) {
        if (lastItems_[j].settling) return ResolveOne(list.cmds[i], i);
        Item it = lastItems_[j];
        it.cmd = i;
        return it;
    };
    for (size_t i = 0; i < same; ++i) out.push_back(reuse(i, i));
    for (size_t i = same; i < n - sameTop; ++i) out.push_back(ResolveOne(list.cmds[i], i));
    for (size_t k = 0; k < sameTop; ++k) out.push_back(reuse(n - sameTop + k, m - sameTop + k));
}

void SdlDraw::DropUnused() {
    // What the frame just drawn shows stays, whether it was looked up this frame or carried over:
    // each shown size is found through its command's picture, the one it was painted for.
    // Nothing unshown can be due to go before `sweepAt_`, so until then (and under budget)
    // that is all a frame does, besides letting go of the pictures nobody holds.
    for (const Item& item : lastItems_) {
        const DrawCmd& cmd = last_.cmds[item.cmd];
        if (!item.texture || !cmd.sprite || !cmd.sprite->PaintedOnDemand()) continue;
        auto it = painted_.find(cmd.sprite.get());
        if (it == painted_.end()) continue;
        for (Painted& size : it->second.sizes)
            if (size.texture == item.texture) size.lastUsed = frame_;
    }
    // A picture nobody holds any more (a label's old text, an animation's last frame) is never
    // drawn again: its textures go now rather than when its sizes fall due.
    SweepDeadTextures();
    if (frame_ < sweepAt_ && bytes_ <= kTextureBudget) return;
    // A size shown now and not from the next frame on goes no sooner than this.
    sweepAt_ = frame_ + kKeepLargeFrames + 1;
    anyUnshown_ = false;
    shown_.clear();
    for (const Item& item : lastItems_)
        if (item.texture) shown_.push_back(item.texture);
    std::sort(shown_.begin(), shown_.end());
    auto isShown = [this](SDL_Texture* t) { return std::binary_search(shown_.begin(), shown_.end(), t); };
    for (auto& [key, ps] : painted_) {
        auto& sizes = ps.sizes;
        // Once a picture has settled at a size of its own, the sizes that stood in for it while
        // it moved are not kept for a while beside it: they came from an animation that is over.
        // Small ones stay their while, so that a gem or a sparkle that pulses and rests in turn
        // is not painted again at every pulse.
        const bool superseded = ps.settledAt == frame_;
        for (size_t i = 0; i < sizes.size();) {
            if (isShown(sizes[i].texture)) {
                sizes[i].lastUsed = frame_;
                ++i;
                continue;
            }
            const uint64_t goesAt =
                sizes[i].lastUsed + KeepFrames(size_t(sizes[i].width), size_t(sizes[i].height)) + 1;
            const bool weighty = size_t(sizes[i].width) * size_t(sizes[i].height) * 4 >= kStandInBytes;
            if (goesAt <= frame_ || (superseded && weighty && sizes[i].lastUsed < frame_)) {
                Forget(sizes[i].texture);
                sizes.erase(sizes.begin() + long(i));
            } else {
                sweepAt_ = std::min(sweepAt_, goesAt);
                anyUnshown_ = true;
                ++i;
            }
        }
    }
    if (bytes_ <= kTextureBudget) return;
    // Over budget: what this frame does not show goes, the longest unseen first.
    struct Old {
        uint64_t lastUsed;
        const Sprite* key;
        SDL_Texture* texture;
    };
    std::vector<Old> old;
    for (auto& [key, ps] : painted_)
        for (auto& p : ps.sizes)
            if (p.lastUsed < frame_) old.push_back({p.lastUsed, key, p.texture});
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.lastUsed < b.lastUsed; });
    for (const Old& o : old) {
        if (bytes_ <= kTextureBudget) break;
        auto& sizes = painted_[o.key].sizes;
        sizes.erase(
            std::remove_if(sizes.begin(), sizes.end(), [&](const Painted& p) { return p.texture == o.texture; }),
            sizes.end());
        Forget(o.texture);
    }
}

std::vector<SDL_Rect> SdlDraw::Damage(const DrawList& list, const std::vector<Item>& items, size_t same,
                                      size_t sameTop) {
    const SDL_Rect screen{0, 0, outW_, outH_};
    if (whole_ || !(list.clearColor == last_.clearColor)) return {screen};
    std::vector<SDL_Rect> boxes;
    auto changed = [&boxes](const Item& now, const Item& before) {
        if (now.texture == before.texture && now.exact == before.exact) return;
        if (!Empty(now.bounds)) boxes.push_back(now.bounds);
        if (!Empty(before.bounds)) boxes.push_back(before.bounds);
    };
    // Both ends are the same commands in the same places: only their textures can differ.
    const size_t n = items.size(), m = lastItems_.size();
    for (size_t i = 0; i < same; ++i) changed(items[i], lastItems_[i]);
    for (size_t k = 0; k < sameTop; ++k) changed(items[n - sameTop + k], lastItems_[m - sameTop + k]);
    // The middle is matched in order, so that pictures that only swapped places count as changed.
    const size_t newEnd = n - sameTop, oldEnd = m - sameTop;
    std::unordered_map<size_t, std::vector<size_t>> byHash;
    for (size_t i = same; i < oldEnd; ++i) byHash[lastItems_[i].hash].push_back(i);
    std::unordered_map<size_t, size_t> cursor;
    std::vector<bool> oldMatched(m, false);
    size_t next = same;
    for (size_t j = same; j < newEnd; ++j) {
        const Item& item = items[j];
        bool matched = false;
        auto found = byHash.find(item.hash);
        if (found != byHash.end()) {
            const auto& candidates = found->second;
            size_t& c = cursor[item.hash];
            while (c < candidates.size() && candidates[c] < next) ++c;
            for (size_t k = c; k < candidates.size(); ++k) {
                const Item& old = lastItems_[candidates[k]];
                if (old.texture != item.texture || old.exact != item.exact ||
                    !(last_.cmds[old.cmd] == list.cmds[item.cmd]))
                    continue;
                oldMatched[candidates[k]] = true;
                next = candidates[k] + 1;
                c = k + 1;
                matched = true;
                break;
            }
        }
        if (!matched && !Empty(item.bounds)) boxes.push_back(item.bounds);
    }
    for (size_t i = same; i < oldEnd; ++i)
        if (!oldMatched[i] && !Empty(lastItems_[i].bounds)) boxes.push_back(lastItems_[i].bounds);
    if (boxes.empty()) return boxes;
    for (auto& b : boxes) b = Intersection(b, screen);
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), Empty), boxes.end());
    MergeBoxes(boxes);
    // A scaled or turned picture drawn through part of a box would not meet its undrawn part
    // pixel for pixel: every box it reaches into takes all of it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Item& item : items) {
            if (item.exact || Empty(item.bounds)) continue;
            for (auto& b : boxes)
                if (Overlap(b, item.bounds) && !Contains(b, item.bounds)) {
                    b = Intersection(Union(b, item.bounds), screen);
                    grew = true;
                }
        }
        if (grew) MergeBoxes(boxes);
    }
    return boxes;
}

void SdlDraw::Draw(const DrawList& list) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    unsettled_ = false;
    Resolve(list, items_);
    DrawItems(list, items_, nullptr);
    last_ = list;
    lastItems_.swap(items_);
    whole_ = false;
    DropUnused();
    if (++drawsSinceSweep_ >= kSweepEvery) SweepDeadTextures();
}

const std::vector<SDL_Rect>& SdlDraw::DrawChanges(const DrawList& list) {
    ++frame_;
    damage_.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outW_ || h != outH_) {
        outW_ = w;
        outH_ = h;
        DropStill();
        whole_ = true;
    }
    if (!whole_ && !unsettled_ && list == last_) {  // an idle screen costs one comparison
        // Sizes left from the last moves still go when their time is up, though nothing changes.
        if (anyUnshown_ && frame_ >= sweepAt_) DropUnused();
        if (retained_ && stillItems_ < lastItems_.size()) {
            WatchStill(list, lastItems_, lastItems_.size());
            if (whole_) {
                DrawItems(list, lastItems_, nullptr);
                whole_ = false;
                damage_.assign(1, SDL_Rect{0, 0, outW_, outH_});
            }
        }
        if (!turns_.empty() && firstScreenBudget_ == 0.0 && !paintEvery_) {
            // A few milliseconds of a frame that shows nothing new: done within a second or so
            // of the screen coming to rest, instead of keeping a resting screen busy for longer.
            const uint64_t until =
                SDL_GetPerformanceCounter() + uint64_t(kTurnSeconds * double(SDL_GetPerformanceFrequency()));
            do PaintTurnBand();
            while (!turns_.empty() && SDL_GetPerformanceCounter() < until);
        }
        return damage_;
    }
    unsettled_ = false;
    paintedThisFrame_ = deferred_ = 0;
    paintDeadline_ = firstScreenBudget_ > 0.0 ? SDL_GetPerformanceCounter() +
                                                    uint64_t(firstScreenBudget_ * double(SDL_GetPerformanceFrequency()))
                                              : 0;
    size_t same = 0, sameTop = 0;
    ResolveChanges(list, items_, same, sameTop);
    if (!whole_) {
        const bool stood = still_ != nullptr;
        WatchStill(list, items_, StillRun(items_, same));
        // The layer went: the pictures it stood for are looked up again (some were let go).
        if (stood && whole_ && stillItems_ == 0) Resolve(list, items_);
    }
    damage_ = Damage(list, items_, same, sameTop);
    if (!damage_.empty()) {
        const SDL_Rect screen{0, 0, outW_, outH_};
        if (retained_ && !(damage_.size() == 1 && Contains(damage_[0], screen))) {
            for (const SDL_Rect& box : damage_) DrawItems(list, items_, &box);
        } else {
            DrawItems(list, items_, nullptr);
            damage_.assign(1, screen);
        }
    }
    whole_ = false;
    last_ = list;
    lastItems_.swap(items_);
    if (paintDeadline_ != 0 && deferred_ == 0) firstScreenBudget_ = 0.0;  // the first screen is whole
    paintDeadline_ = 0;
    DropUnused();
    if (++drawsSinceSweep_ >= kSweepEvery) SweepDeadTextures();
    return damage_;
}

bool SdlDraw::ApplyClip(const Rect& clip, const SDL_Rect* area) {
    if (clip.w == 0.f && !area) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    SDL_Rect r = clip.w == 0.f ? *area : ClipBox(clip);
    if (area) r = Intersection(r, *area);
    if (Empty(r)) return false;
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void SdlDraw::DrawItems(const DrawList& list, const std::vector<Item>& items, const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer_, area);
    size_t first = 0;
    if (still_ && stillItems_ <= items.size()) {
        SDL_RenderCopy(renderer_, still_, area, area);  // the still layer stands for the bottom items
        first = stillItems_;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
        if (area)
            SDL_RenderFillRect(renderer_, area);
        else
            SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < items.size(); ++i) {
        const Item& item = items[i];
        if (Empty(item.bounds) || (area && !Overlap(item.bounds, *area))) continue;
        DrawItem(list.cmds[item.cmd], item, area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDraw::DrawItem(const DrawCmd& cmd, const Item& item, const SDL_Rect* area) {
    if (!ApplyClip(cmd.clip, area)) return;
    const float amount = Amount(cmd);
    if (!cmd.sprite) {
        if (PartRadial(cmd))
            DrawRadial(cmd, nullptr, amount);
        else
            DrawFlatBox(cmd);
        return;
    }
    if (!item.texture) return;
    if (PartRadial(cmd)) {
        DrawRadial(cmd, item.texture, amount);
        return;
    }
    SDL_SetTextureColorMod(item.texture, cmd.tint.r, cmd.tint.g, cmd.tint.b);
    SDL_SetTextureAlphaMod(item.texture, cmd.tint.a);
    SDL_SetTextureBlendMode(item.texture, item.opaque && cmd.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!item.exact) {
        DrawPieces(cmd, item);
        return;
    }
    // A plain copy: a fill takes whole pixels off the texture, so that no scaling comes in.
    SDL_Rect src{0, 0, item.box.w, item.box.h}, dst = item.box;
    if (cmd.fill == FillMethod::Horizontal) {
        src.w = dst.w = int(std::lround(float(item.box.w) * amount));
    } else if (cmd.fill == FillMethod::Vertical) {
        int shown = int(std::lround(float(item.box.h) * amount));
        src.y = item.box.h - shown;
        dst.y += item.box.h - shown;
        src.h = dst.h = shown;
    }
    if (src.w > 0 && src.h > 0) SDL_RenderCopy(renderer_, item.texture, &src, &dst);
}

void SdlDraw::DrawPieces(const DrawCmd& cmd, const Item& item) {
    const Sprite& sprite = *cmd.sprite;
    const Rect& box = cmd.dest;
    const float W = float(item.texW), H = float(item.texH);

    Piece pieces[9];
    int count = 0;
    const bool resliced = item.whole && item.from.sliceScale > 0.f;
    if (cmd.sliced && sprite.IsSliced() && (!item.whole || resliced)) {
        const float scale = cmd.sliceScale > 0.f ? cmd.sliceScale : 1.f;
        // Kept pixels are cut where their borders lie in them; a painting made for another box
        // holds each piece where it was laid out for that box.
        SliceCuts to, from;
        if (resliced) {
            to = CutSlices(sprite, box, scale, cmd.rotation == 0.f);
            from = CutSlices(sprite, Rect{0.f, 0.f, float(item.from.width), float(item.from.height)},
                             item.from.sliceScale, true);
        } else {
            to = CutSlices(float(sprite.borderLeft), float(sprite.borderRight), float(sprite.borderTop),
                           float(sprite.borderBottom), W, H, box, scale, cmd.rotation == 0.f);
            from = to;
        }
        const float* sxs = resliced ? from.dx : from.sx;
        const float* sys = resliced ? from.dy : from.sy;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Piece p{sxs[col],   sys[row],   sxs[col + 1],   sys[row + 1],
                        to.dx[col], to.dy[row], to.dx[col + 1], to.dy[row + 1]};
                if (p.sx1 > p.sx0 && p.sy1 > p.sy0 && p.dx1 > p.dx0 && p.dy1 > p.dy0) pieces[count++] = p;
            }
    } else {
        pieces[count++] = Piece{0.f, 0.f, W, H, box.x, box.y, box.x + box.w, box.y + box.h};
    }

    if (cmd.flipX) {
        const float mirror = 2.f * box.x + box.w;  // x' = mirror - x reflects about the box's middle
        for (int i = 0; i < count; ++i) {
            float x0 = mirror - pieces[i].dx1, x1 = mirror - pieces[i].dx0;
            pieces[i].dx0 = x0;
            pieces[i].dx1 = x1;
            pieces[i].flipped = true;
        }
    }

    float amount = Amount(cmd);
    float fx1 = box.x + box.w, fy0 = box.y;
    if (cmd.fill == FillMethod::Horizontal) fx1 = box.x + box.w * amount;
    if (cmd.fill == FillMethod::Vertical) fy0 = box.y + box.h * (1.f - amount);

    const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
    const double angle = -double(cmd.rotation);  // SDL turns clockwise as seen
    for (int i = 0; i < count; ++i) {
        Piece p = pieces[i];
        if (p.dx1 > fx1) {  // crop the right side, taking the matching part of the source
            if (p.dx0 >= fx1) continue;
            float t = (fx1 - p.dx0) / (p.dx1 - p.dx0), sw = p.sx1 - p.sx0;
            if (p.flipped)
                p.sx0 = p.sx1 - t * sw;
            else
                p.sx1 = p.sx0 + t * sw;
            p.dx1 = fx1;
        }
        if (p.dy0 < fy0) {  // crop the top
            if (p.dy1 <= fy0) continue;
            float t = (p.dy1 - fy0) / (p.dy1 - p.dy0);
            p.sy0 = p.sy1 - t * (p.sy1 - p.sy0);
            p.dy0 = fy0;
        }
        int ix0 = int(std::lround(p.sx0)), ix1 = int(std::lround(p.sx1));
        int iy0 = int(std::lround(p.sy0)), iy1 = int(std::lround(p.sy1));
        if (ix1 <= ix0) {
            if (ix0 >= item.texW) ix0 = item.texW - 1;
            ix1 = ix0 + 1;
        }
        if (iy1 <= iy0) {
            if (iy0 >= item.texH) iy0 = item.texH - 1;
            iy1 = iy0 + 1;
        }
        SDL_Rect src{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_FRect dst{p.dx0, p.dy0, p.dx1 - p.dx0, p.dy1 - p.dy0};
        if (angle == 0.0 && !p.flipped) {
            SDL_RenderCopyF(renderer_, item.texture, &src, &dst);
        } else {
            SDL_FPoint pivot{cx - p.dx0, cy - p.dy0};  // every piece turns about the whole box's centre
            SDL_RenderCopyExF(renderer_, item.texture, &src, &dst, angle, &pivot,
                              p.flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

void SdlDraw::DrawRadial(const DrawCmd& cmd, SDL_Texture* texture, float amount) {
    // The sweep runs in the box's own unit square, so a quarter is exactly the top-right quadrant
    // whatever the box's proportions; between two listed points the border is a straight edge.
    const float endDeg = amount * 360.f;
    float us[7], vs[7];
    int n = 0;
    auto border = [&](float deg) {
        float dx = std::sin(deg * kDegToRad), dy = -std::cos(deg * kDegToRad);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        us[n] = dx / m;
        vs[n] = dy / m;
        ++n;
    };
    border(0.f);
    const float cornerDeg[4] = {45.f, 135.f, 225.f, 315.f};
    const float cornerU[4] = {1.f, 1.f, -1.f, -1.f}, cornerV[4] = {-1.f, 1.f, 1.f, -1.f};
    for (int i = 0; i < 4; ++i)
        if (cornerDeg[i] < endDeg) {
            us[n] = cornerU[i];
            vs[n] = cornerV[i];
            ++n;
        }
    border(endDeg);

    const Rect& box = cmd.dest;
    const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
    const SDL_Color color = ToSdl(cmd.tint);
    SDL_Vertex verts[8];
    verts[0] = {{cx, cy}, color, {0.5f, 0.5f}};
    for (int i = 0; i < n; ++i) {
        SDL_FPoint off = Rotated(us[i] * box.w * 0.5f, vs[i] * box.h * 0.5f, cmd.rotation);
        float tu = (us[i] + 1.f) * 0.5f, tv = (vs[i] + 1.f) * 0.5f;
        if (cmd.flipX) tu = 1.f - tu;
        verts[i + 1] = {{cx + off.x, cy + off.y}, color, {tu, tv}};
    }
    int indices[18];
    int ni = 0;
    for (int i = 1; i < n; ++i) {
        indices[ni++] = 0;
        indices[ni++] = i;
        indices[ni++] = i + 1;
    }
    if (texture) {
        // The vertex colour carries the tint; a leftover texture tint would apply twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, verts, n + 1, indices, ni);
}

void SdlDraw::DrawFlatBox(const DrawCmd& cmd) {
    Rect r = cmd.dest;
    float amount = Amount(cmd);
    if (cmd.fill == FillMethod::Horizontal) r.w *= amount;
    if (cmd.fill == FillMethod::Vertical) {
        r.y += r.h * (1.f - amount);
        r.h *= amount;
    }
    SDL_SetRenderDrawBlendMode(renderer_, cmd.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (cmd.rotation == 0.f) {
        SDL_SetRenderDrawColor(renderer_, cmd.tint.r, cmd.tint.g, cmd.tint.b, cmd.tint.a);
        SDL_FRect f{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    const float cx = cmd.dest.x + cmd.dest.w * 0.5f, cy = cmd.dest.y + cmd.dest.h * 0.5f;
    const SDL_Color color = ToSdl(cmd.tint);
    const float xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x};
    const float ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint off = Rotated(xs[i] - cx, ys[i] - cy, cmd.rotation);
        verts[i] = {{cx + off.x, cy + off.y}, color, {0.f, 0.f}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, verts, 4, indices, 6);
}

}  // namespace engine
