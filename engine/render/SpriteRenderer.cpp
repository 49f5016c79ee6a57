#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::CollectWorldDraws(const Scene& scene, const Camera& camera, DrawList& out) {
    struct Item {
        const SpriteRenderer* r;
        size_t seq;
    };
    std::vector<Item> items;
    size_t seq = 0;
    for (auto& o : scene.objects()) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* r = dynamic_cast<const SpriteRenderer*>(c.get());
            if (r && r->enabled() && r->sprite && r->color.a > 0)
                items.push_back({r, seq++});  // no picture, nothing to draw
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.r->sortingOrder < b.r->sortingOrder; });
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

}  // namespace engine
