/*
 * Sorts an object's components into typed slots in one pass, so that layout can read them without
 * a search. Refresh rebuilds the slots when the component count differs from the one it last saw.
 */
#include "engine/ui/UiParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void UiParts::Refresh(const SceneObject& object) {
    if (componentCount == object.components().size()) return;
    *this = {};
    // Set after the reset, which puts the count back to its start value.
    componentCount = object.components().size();
    for (auto& c : object.components()) {
        Component* p = c.get();
        if (auto* g = dynamic_cast<UIGraphic*>(p))
            graphics.push_back(g);
        else if (auto* b = dynamic_cast<UIButton*>(p); b && !button)
            button = b;
        else if (auto* f = dynamic_cast<InputField*>(p); f && !field)
            field = f;
        else if (auto* s = dynamic_cast<ScrollView*>(p); s && !scroll)
            scroll = s;
        else if (auto* l = dynamic_cast<LayoutGroup*>(p); l && !layout)
            layout = l;
        else if (auto* m = dynamic_cast<RectMask*>(p); m && !mask)
            mask = m;
        else if (auto* cv = dynamic_cast<Canvas*>(p); cv && !canvas)
            canvas = cv;
    }
}

}  // namespace engine
