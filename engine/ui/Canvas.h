#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Root of a screen-space overlay. Its space is laid out for a portrait reference resolution and
// scaled to the window by a logarithmic blend of the width and height ratios, so that a layout
// keeps its proportions on tall phones and on wide desktop windows alike. Canvases draw in
// sortingOrder (ties: creation order); a canvas under another canvas is an ordinary node.
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
    // Used instead on a screen wider than the reference shape, when set (0 to 1). A portrait
    // layout that follows the height there keeps its rows as far apart as on a phone, so a
    // landscape window still has room between its top and bottom rows.
    float matchWhenWider = -1.f;
    int sortingOrder = 0;

    Canvas();
    explicit Canvas(int order);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas that exists, in the order they were made: finding a scene's root canvases
    // asks these few instead of every object of the scene.
    static const std::vector<Canvas*>& All();

    // Screen pixels per canvas unit for a window of this size.
    float ScaleFor(Vec2 screenSizePx) const;

    // Results of the last LayoutUi.
    float scaleFactor() const { return scaleFactor_; }
    Vec2 size() const { return {rootRect_.w, rootRect_.h}; }  // canvas units
    Vec2 screenSize() const { return screenSize_; }
    const Rect& rootRect() const { return rootRect_; }
    const UiFrame& rootFrame() const { return rootFrame_; }

    void SetScreen(Vec2 screenSizePx);

private:
    float scaleFactor_ = 1.f;
    Vec2 screenSize_{1080.f, 1920.f};
    Rect rootRect_{0.f, 0.f, 1080.f, 1920.f};
    UiFrame rootFrame_{{0.f, 1920.f}, {1.f, 1.f}, 0.f};
};

}  // namespace engine
