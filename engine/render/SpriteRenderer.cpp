#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Every renderer that exists: collecting a frame's sprites asks these instead of casting every
// component of every object of the scene.
std::vector<const SpriteRenderer*>& Registry() {
    static std::vector<const SpriteRenderer*> all;
    return all;
}

// The clip of the nearest object up the tree that carries an enabled SpriteClip, in screen
// pixels; none (w == 0) when there is none.
Rect ClipOnScreen(const SceneObject& o, const Camera& camera) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        const auto* clip = p->GetComponent<SpriteClip>();
        if (!clip || !clip->enabled()) continue;
        const Vec2 a = camera.WorldToScreen(p->TransformPoint({clip->area.x, clip->area.y}));
        const Vec2 b =
            camera.WorldToScreen(p->TransformPoint({clip->area.x + clip->area.w, clip->area.y + clip->area.h}));
        const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        // A box with no room still clips everything (w == 0 would mean no clip at all).
        return r.w > 0.f && r.h > 0.f ? r : Rect{0.f, 0.f, 1e-3f, 1e-3f};
    }
    return {};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

SpriteRenderer::SpriteRenderer() { Registry().push_back(this); }
SpriteRenderer::SpriteRenderer(SpritePtr s, Vec2 sz, int order) : sprite(std::move(s)), size(sz), sortingOrder(order) {
    Registry().push_back(this);
}
SpriteRenderer::~SpriteRenderer() {
    auto& all = Registry();
    // Usually one of the last made: look from the back.
    for (size_t i = all.size(); i-- > 0;)
        if (all[i] == this) {
            all.erase(all.begin() + long(i));
            break;
        }
}

void SpriteRenderer::CollectWorldDraws(const Scene& scene, const Camera& camera, DrawList& out) {
    struct Item {
        const SpriteRenderer* r;
        uint64_t object;   // ties go to the object made first,
        size_t component;  // then to the component added first
    };
    static thread_local std::vector<Item> items;  // kept between frames: no allocation a frame
    items.clear();
    for (const SpriteRenderer* r : Registry()) {
        if (!r->hasObject() || !r->enabled() || !r->sprite || r->color.a == 0) continue;  // no picture, nothing to draw
        const SceneObject& o = r->object();
        if (&o.scene() != &scene || o.IsDestroyed() || !o.activeInHierarchy()) continue;
        size_t index = 0;
        while (index < o.components().size() && o.components()[index].get() != r) ++index;
        items.push_back({r, o.serial(), index});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    });
    Vec2 screen = Camera::ScreenSize();
    float ppu = camera.PixelsPerUnit();
    for (auto& it : items) {
        const SceneObject& o = it.r->object();
        Vec2 scale = o.lossyScale();
        float w = it.r->size.x * std::fabs(scale.x) * ppu;
        float h = it.r->size.y * std::fabs(scale.y) * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        Vec2 c = camera.WorldToScreen(o.position());
        if (c.x + w < 0 || c.x - w > screen.x || c.y + h < 0 || c.y - h > screen.y) continue;  // off screen
        DrawCmd cmd;
        cmd.sprite = it.r->sprite;
        cmd.dest = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        cmd.rotation = o.worldRotation();
        cmd.tint = it.r->color;
        cmd.flipX = it.r->flipX != (scale.x < 0.f);
        cmd.clip = ClipOnScreen(o, camera);
        if (cmd.clip.w > 0.f && !Overlaps(cmd.clip, cmd.dest)) continue;  // wholly outside its clip
        out.cmds.push_back(cmd);
    }
}

}  // namespace engine
