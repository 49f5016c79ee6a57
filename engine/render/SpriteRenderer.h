#pragma once
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// Draws a sprite in the world, `size` world units wide and high (times the object's scale),
// centred on the object. Higher sortingOrder draws on top.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Vec2 size{1.f, 1.f};
    int sortingOrder = 0;
    Color color = Color::White();
    bool flipX = false;

    SpriteRenderer();
    SpriteRenderer(SpritePtr s, Vec2 sz, int order = 0);
    ~SpriteRenderer() override;
    SpriteRenderer(const SpriteRenderer&) = delete;
    SpriteRenderer& operator=(const SpriteRenderer&) = delete;

    // Appends every shown sprite of the scene, in sorting order, as seen through the camera.
    static void CollectWorldDraws(const Scene& scene, const Camera& camera, DrawList& out);
};

// Clips every sprite of its object and of the objects under it to a box in the object's own
// units (scaled and moved with it, not turned): a board's gems falling in from above show
// only once they are over the board.
class SpriteClip final : public Component {
public:
    Rect area{};  // x, y: lower-left corner, local units, y up

    SpriteClip() = default;
    explicit SpriteClip(Rect a) : area(a) {}
};

}  // namespace engine
