#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

// Short factories that let a scene file read as a list of widgets. Sizes and offsets are in
// canvas units of the 1080x1920 portrait reference.
namespace engine {

// Where a widget sits in its parent (the RectTransform's fields under friendlier names).
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{};            // anchoredPosition
    Vec2 size{100.f, 100.f};  // sizeDelta

    // Centred in the parent.
    static Place Center(Vec2 size, Vec2 offset = {});
    // On a point of the parent given as fractions (0,0 lower-left .. 1,1 upper-right); the
    // widget's own matching point sits there, so At({1,1}, ...) hugs the top-right corner.
    static Place At(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Stretched over the parent, inset by margins.
    static Place Fill(float margin = 0.f);
    static Place Fill(Padding margins);
    // Full-width strips along the top or bottom edge.
    static Place Top(float height, float fromTop = 0.f);
    static Place Bottom(float height, float fromBottom = 0.f);

    void ApplyTo(RectTransform& rt) const;
};

struct TextStyle {
    float fontSize = 48.f;
    Color color = Color::White();
    bool bold = false;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;
    bool bestFit = true;
    float minFontSize = 16.f;
    float outlineWidth = 0.f;  // > 0 draws an outline
    Color outlineColor{0, 0, 0, 200};
    bool shadow = false;
};

// Colour variants that tint a button's picture (or fill its flat box when it has none).
enum class ButtonColor { Green, Blue, Orange, Red, Purple, Grey, Plain };
Color ButtonTint(ButtonColor variant);

// Gives an existing object (a template's root, say) its place; reuses a RectTransform it has.
RectTransform* MakeRect(SceneObject& object, const Place& place);

// A root canvas for the portrait reference resolution.
SceneObject* AddCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// An empty positioned group.
SceneObject* AddNode(SceneObject* parent, const std::string& name, const Place& place);
// A panel or dialog: a Panel marker with a background picture. With neither a sprite nor a
// visible colour it is a bare container that lets the pointer through.
SceneObject* AddPanel(SceneObject* parent, const std::string& name, const Place& place, SpritePtr sprite = {},
                      Color color = {0, 0, 0, 0});
UIImage* AddImage(SceneObject* parent, const std::string& name, const Place& place, SpritePtr sprite,
                  Color color = Color::White());
UIText* AddText(SceneObject* parent, const std::string& name, const Place& place, const std::string& text,
                const TextStyle& style = {});
// A button with a picture tinted by its colour variant and a centred label (none when empty).
UIButton* AddButton(SceneObject* parent, const std::string& name, const Place& place, const std::string& label,
                    ButtonColor variant = ButtonColor::Green, SpritePtr sprite = {}, const TextStyle& labelStyle = {});
UIText* ButtonLabel(const UIButton& button);  // null when it has none
// A vertical scroll view (its own rect is the clipping viewport) with a full-width content
// `contentHeight` tall, pinned to the top; put the rows under scroll->content->object().
ScrollView* AddScrollView(SceneObject* parent, const std::string& name, const Place& place, float contentHeight);
LayoutGroup* AddLayout(SceneObject* parent, const std::string& name, const Place& place, LayoutGroup::Kind kind,
                       Vec2 spacing = {});
LayoutGroup* AddGrid(SceneObject* parent, const std::string& name, const Place& place, int columns, Vec2 cellSize,
                     Vec2 spacing = {});
// A one-line field on a background, with its text and placeholder inset from the edges.
InputField* AddInputField(SceneObject* parent, const std::string& name, const Place& place,
                          const std::string& placeholder, const TextStyle& style = {}, SpritePtr background = {},
                          Color backgroundColor = Color::White());

}  // namespace engine
