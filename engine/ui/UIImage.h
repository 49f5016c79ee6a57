#pragma once
#include "engine/ui/UIGraphic.h"

namespace engine {

// A picture stretched over the object's rect, or a flat box in `color` when there is no
// sprite. A sliced image keeps its sprite's border at a fixed size (one border pixel per
// canvas unit, over pixelsPerUnitMultiplier) and stretches only the middle.
class UIImage : public UIGraphic {
public:
    enum class Type { Simple, Sliced };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    float pixelsPerUnitMultiplier = 1.f;

    UIImage() = default;
    explicit UIImage(SpritePtr s, Color c = Color::White());

    void AppendDraws(const UiNode& node, DrawList& out) const override;
};

}  // namespace engine
