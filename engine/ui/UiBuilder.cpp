/*
 * Builds scene objects with their UI components already attached and configured. Except for
 * canvases, which are made straight in a scene, widgets go through one helper that creates the
 * object under its parent and writes a Place into its RectTransform; each factory then adds its
 * own components. A null parent is reported there once, and the factories pass the null on, so
 * callers must check the result before using it. The composite widgets create their inner children
 * themselves and keep or return the pointers needed to fill them.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Without a parent there is no scene to make it in; callers get null and a log line.
SceneObject* Make(SceneObject* parent, const std::string& name, const Place& place) {
    if (!parent) {
        Log::Error("UI: widget '" + name + "' has no parent; not made");
        return nullptr;
    }
    SceneObject* o = parent->scene().Create(name, parent);
    MakeRect(*o, place);
    return o;
}

// Copies every style field once, so later changes to the TextStyle don't reach the text. The
// shadow's colour and offset are not part of the style and keep UIText's defaults.
void Style(UIText& t, const TextStyle& s) {
    t.fontSize = s.fontSize;
    t.color = s.color;
    t.bold = s.bold;
    t.horizontalAlign = s.align;
    t.verticalAlign = s.verticalAlign;
    t.wrap = s.wrap;
    t.bestFit = s.bestFit;
    t.minFontSize = s.minFontSize;
    // The style has no outline flag: a width of 0 switches the outline off.
    t.outline = s.outlineWidth > 0.f;
    t.outlineWidth = s.outlineWidth;
    t.outlineColor = s.outlineColor;
    t.shadow = s.shadow;
}

}  // namespace

Place Place::Center(Vec2 size, Vec2 offset) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }
// One point serves as both anchors and the pivot, so {1, 1} puts the widget's top-right corner on
// the parent's, and a negative offset moves it inwards.
Place Place::At(Vec2 anchor, Vec2 size, Vec2 offset) { return {anchor, anchor, anchor, offset, size}; }
Place Place::Fill(float margin) { return Fill(Padding{margin, margin, margin, margin}); }
// With the anchors on opposite corners, size is added to the parent's own size, hence the negative
// sums, and the offset shifts the centre by half the difference. Left 10 and right 30 in a parent
// 100 wide: width 100 - 40 = 60, centre 50 - 10 = 40, so it spans 10 to 70.
Place Place::Fill(Padding m) {
    return {{0.f, 0.f},
            {1.f, 1.f},
            {0.5f, 0.5f},
            {(m.left - m.right) * 0.5f, (m.bottom - m.top) * 0.5f},
            {-(m.left + m.right), -(m.top + m.bottom)}};
}
// The pivot lies on the top edge and y points up, so fromTop is negated to move the strip down.
// The zero width adds nothing to the stretched anchors.
Place Place::Top(float height, float fromTop) {
    return {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -fromTop}, {0.f, height}};
}
Place Place::Bottom(float height, float fromBottom) {
    return {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, fromBottom}, {0.f, height}};
}

void Place::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
}

Color ButtonTint(ButtonColor v) {
    switch (v) {
        case ButtonColor::Green: return {88, 196, 72, 255};
        case ButtonColor::Blue: return {64, 150, 232, 255};
        case ButtonColor::Orange: return {246, 160, 40, 255};
        case ButtonColor::Red: return {226, 72, 72, 255};
        case ButtonColor::Purple: return {150, 92, 214, 255};
        case ButtonColor::Grey: return {150, 156, 168, 255};
        case ButtonColor::Plain: return Color::White();
    }
    // Reached only by a value outside the enum; the switch has no default case.
    return Color::White();
}

RectTransform* MakeRect(SceneObject& object, const Place& place) {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) rt = object.AddComponent<RectTransform>();
    place.ApplyTo(*rt);
    return rt;
}

// Unlike the other factories it applies no Place: the drawing walk takes a root's rect and frame
// from its Canvas, not from its RectTransform.
SceneObject* AddCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    SceneObject* o = scene.Create(name);
    o->AddComponent<Canvas>(sortingOrder);
    o->AddComponent<RectTransform>();
    return o;
}

SceneObject* AddNode(SceneObject* parent, const std::string& name, const Place& place) {
    return Make(parent, name, place);
}

SceneObject* AddPanel(SceneObject* parent, const std::string& name, const Place& place, SpritePtr sprite, Color color) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    o->AddComponent<Panel>();
    // The Panel marker is added either way, so a bare container still counts as a panel in the UI
    // dump.
    if (sprite || color.a > 0) o->AddComponent<UIImage>(std::move(sprite), color);
    return o;
}

UIImage* AddImage(SceneObject* parent, const std::string& name, const Place& place, SpritePtr sprite, Color color) {
    SceneObject* o = Make(parent, name, place);
    return o ? o->AddComponent<UIImage>(std::move(sprite), color) : nullptr;
}

UIText* AddText(SceneObject* parent, const std::string& name, const Place& place, const std::string& text,
                const TextStyle& style) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    auto* t = o->AddComponent<UIText>(text);
    Style(*t, style);
    return t;
}

UIButton* AddButton(SceneObject* parent, const std::string& name, const Place& place, const std::string& label,
                    ButtonColor variant, SpritePtr sprite, const TextStyle& labelStyle) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    o->AddComponent<UIImage>(std::move(sprite), ButtonTint(variant));
    auto* button = o->AddComponent<UIButton>();
    // The label is an unnamed child, so the dump gives it no entry of its own and it never makes a
    // name count as repeated.
    if (!label.empty()) AddText(o, "", Place::Fill(12.f), label, labelStyle);
    return button;
}

// Looks at direct children only and takes the first with a UIText; text nested deeper is not
// found.
UIText* ButtonLabel(const UIButton& button) {
    for (SceneObject* ch : button.object().children())
        if (auto* t = ch->GetComponent<UIText>()) return t;
    return nullptr;
}

ScrollView* AddScrollView(SceneObject* parent, const std::string& name, const Place& place, float contentHeight) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    // The mask narrows the clip for the children only, so the content is cut to this object's
    // rect.
    o->AddComponent<RectMask>();
    auto* scroll = o->AddComponent<ScrollView>();
    SceneObject* content = o->scene().Create("Content", o);
    scroll->content = MakeRect(*content, Place::Top(contentHeight));
    return scroll;
}

LayoutGroup* AddLayout(SceneObject* parent, const std::string& name, const Place& place, LayoutGroup::Kind kind,
                       Vec2 spacing) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    auto* group = o->AddComponent<LayoutGroup>(kind);
    group->spacing = spacing;
    return group;
}

LayoutGroup* AddGrid(SceneObject* parent, const std::string& name, const Place& place, int columns, Vec2 cellSize,
                     Vec2 spacing) {
    // Fails only when the parent is null, which has been logged by then.
    LayoutGroup* group = AddLayout(parent, name, place, LayoutGroup::Kind::Grid, spacing);
    if (!group) return nullptr;
    group->columns = columns;
    group->cellSize = cellSize;
    return group;
}

InputField* AddInputField(SceneObject* parent, const std::string& name, const Place& place,
                          const std::string& placeholder, const TextStyle& style, SpritePtr background,
                          Color backgroundColor) {
    SceneObject* o = Make(parent, name, place);
    if (!o) return nullptr;
    o->AddComponent<UIImage>(std::move(background), backgroundColor);
    auto* field = o->AddComponent<InputField>();
    TextStyle faint = style;
    // Half the text's alpha, rounded down: 255 becomes 127.
    faint.color = style.color.WithAlpha(uint8_t(style.color.a / 2));
    // Both texts share one inset so that typed text starts where the hint did. The hint is made
    // first and, as children draw in order, lies beneath the text.
    field->placeholder = AddText(o, "", Place::Fill(Padding{24.f, 24.f, 8.f, 8.f}), placeholder, faint);
    field->textComponent = AddText(o, "", Place::Fill(Padding{24.f, 24.f, 8.f, 8.f}), "", style);
    return field;
}

}  // namespace engine
