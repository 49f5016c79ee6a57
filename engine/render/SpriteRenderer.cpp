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
} // namespace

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
        uint64_t object;  // ties go to the object made first,
        size_t component; // then to the component added first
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
        out.cmds.push_back(cmd);
    }
}

} // namespace engine
