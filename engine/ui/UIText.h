#pragma once
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label. fontSize is in canvas units; the picture is rendered at the size it takes on the
// screen, so text stays crisp at every window size. With bestFit the size shrinks (down to
// minFontSize) until the text fits its rect; with wrap it breaks into lines at the rect's width.
class UIText : public UIGraphic {
public:
    std::string text;  // UTF-8
    float fontSize = 40.f;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;
    bool bestFit = false;
    float minFontSize = 12.f;

    bool outline = false;
    Color outlineColor{0, 0, 0, 255};
    float outlineWidth = 3.f;  // canvas units

    bool shadow = false;
    Color shadowColor{0, 0, 0, 128};
    Vec2 shadowOffset{3.f, -3.f};  // canvas units, y up

    UIText() { raycastTarget = false; }
    explicit UIText(std::string t, float size = 40.f) : text(std::move(t)), fontSize(size) { raycastTarget = false; }

    void AppendDraws(const UiNode& node, DrawList& out) const override;

    // From the last drawing: the text picture's screen box (empty when nothing was drawn)
    // and the pixel size it was drawn at (after best fit).
    Rect lastDrawnRect() const { return lastDrawn_; }
    int lastPixelSize() const { return lastPixelSize_; }

    // The largest pixel size in [minPixels, request.pixelSize] whose picture fits the box.
    static int FitPixelSize(const TextRequest& request, float boxWidth, float boxHeight, int minPixels);

private:
    struct FitMemo {
        TextRequest request;
        int boxW = -1, boxH = -1, minPixels = 0, fitted = 0;
    };
    mutable FitMemo fit_;
    mutable Rect lastDrawn_{};
    mutable int lastPixelSize_ = 0;
};

}  // namespace engine
