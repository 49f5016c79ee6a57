#pragma once
#include "engine/core/Object.h"

namespace engine {

// Makes a world object receive pointer presses (Component::OnPointerDown) within a box
// of `size` world units centred on the object (scaled with it). Ties go to the higher order.
class BoxCollider : public Component {
public:
    Vec2 size{1.f, 1.f};
    Vec2 offset{};
    int order = 0;

    BoxCollider() = default;
    explicit BoxCollider(Vec2 s, int o = 0) : size(s), order(o) {}

    bool Contains(Vec2 world) const {
        Vec2 c = object().TransformPoint(offset);
        Vec2 sc = object().lossyScale();
        float hw = size.x * std::fabs(sc.x) * 0.5f, hh = size.y * std::fabs(sc.y) * 0.5f;
        return world.x >= c.x - hw && world.x <= c.x + hw && world.y >= c.y - hh && world.y <= c.y + hh;
    }
};

}  // namespace engine
