#pragma once
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

// Something the UI draws. A raycast target also catches pointer presses over its rect, so
// that what lies beneath (other widgets, the world) does not get them.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void AppendDraws(const UiNode& node, DrawList& out) const = 0;
};

}  // namespace engine
