#pragma once
#include "engine/core/Object.h"

namespace engine {

// Orthographic camera: the object's position is the view centre, `orthographicSize` is half
// the visible height in world units; the width follows the screen's shape.
class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color background{20, 24, 40, 255};

    static Camera* main();  // the first live camera of the current scene
    void Awake() override;
    void OnDestroy() override;

    Vec2 ScreenToWorld(Vec2 screenPx) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerUnit() const;  // screen pixels per world unit
    float aspect() const;         // width / height
    static Vec2 ScreenSize();

private:
    static inline Camera* main_ = nullptr;
};

}  // namespace engine
