/*
 * Converts between screen pixels and world units around the object's position, and keeps the first
 * camera to awake as the shared main one until it is destroyed.
 */
#include "engine/render/Camera.h"

#include "engine/core/Services.h"
#include "engine/platform/Platform.h"

namespace engine {

Camera* Camera::main() { return main_; }

void Camera::Awake() {
    if (!main_) main_ = this;
}

void Camera::OnDestroy() {
    if (main_ == this) main_ = nullptr;
}

Vec2 Camera::ScreenSize() { return Services::platform ? Services::platform->ScreenSize() : Vec2{540.f, 960.f}; }

float Camera::PixelsPerUnit() const {
    float h = ScreenSize().y;
    return orthographicSize > 0.f ? h * 0.5f / orthographicSize : 1.f;
}

float Camera::aspect() const {
    Vec2 s = ScreenSize();
    return s.y > 0.f ? s.x / s.y : 1.f;
}

// The y term is subtracted because pixels grow downwards and world y upwards. On a 540x960 screen
// with orthographicSize 5 a unit is 96 pixels, so pixel (270, 0) lands 5 units above the centre.
Vec2 Camera::ScreenToWorld(Vec2 p) const {
    Vec2 s = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec2 c = object().position();
    return {c.x + (p.x - s.x * 0.5f) / ppu, c.y - (p.y - s.y * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec2 s = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec2 c = object().position();
    return {s.x * 0.5f + (w.x - c.x) * ppu, s.y * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace engine
