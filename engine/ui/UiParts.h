#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class SceneObject;
class Canvas;
class InputField;
class LayoutGroup;
class RectMask;
class ScrollView;
class UIButton;
class UIGraphic;

// The UI components of one object, found once instead of by a type search on every visit of
// every frame (a long level list is thousands of objects). Components are only ever added to
// an object, so a changed count is all that makes it stale.
struct UiParts {
    size_t componentCount = size_t(-1);
    Canvas* canvas = nullptr;
    UIButton* button = nullptr;
    InputField* field = nullptr;
    ScrollView* scroll = nullptr;
    LayoutGroup* layout = nullptr;
    RectMask* mask = nullptr;
    std::vector<UIGraphic*> graphics;

    void Refresh(const SceneObject& object);
};

}  // namespace engine
