/*
 * Common building blocks for menu screens: text style, decorations, labels, skinned buttons, cards
 * with ribbon and close button, and counters. The larger pieces are put together from the smaller
 * ones, so a change in `Style`, `Decor` or `Skinned` reaches the menus that use them. Several
 * pieces derive their inner spacing from `place.size` and therefore need a place with a real size,
 * not one that only fills its parent.
 */
#include "game/scenes/MenuLooks.h"

#include "game/art/ArtSet.h"
#include "game/menus/LocalizedText.h"
#include "game/scenes/HudLooks.h"

using namespace engine;

namespace menulooks {

// Used by both `CloseButton` and `CardPanel`, so that the room kept around a card matches how far
// the button stands out.
constexpr float kCloseOverhang = 30.f;

// The outline colour is fixed for all menus; callers choose only the width, and pass 0 where they
// want none.
TextStyle Style(float size, Color color, bool bold, float outline) {
    TextStyle s;
    s.fontSize = size;
    s.color = color;
    s.bold = bold;
    s.outlineWidth = outline;
    s.outlineColor = kOutline;
    return s;
}

// A picture that only decorates: it keeps its proportions and lets presses through to whatever
// lies below.
UIImage* Decor(SceneObject* parent, const Place& place, SpritePtr picture, const std::string& name) {
    UIImage* image = AddImage(parent, name, place, std::move(picture));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// The text starts empty and is filled by `Localize` from the key and the values.
UIText* Label(SceneObject* parent, const std::string& name, const Place& place, const std::string& key,
              const TextStyle& style, std::vector<std::pair<std::string, std::string>> values) {
    return Localize(AddText(parent, name, place, "", style), key, std::move(values));
}

namespace {
// Picture names are joined from family and colour: "button_round_" and "blue" give
// "button_round_blue" and "button_round_blue_pressed". The disabled picture is shared by a
// family's colours, as "button_round_disabled". The button must come with a `UIImage`, which is
// used without a check.
UIButton* Skinned(const ArtSet& art, SceneObject* parent, const std::string& name, const Place& place,
                  const std::string& family, const std::string& colour) {
    UIButton* button = AddButton(parent, name, place, "", ButtonColor::Plain, art.Picture(family + colour));
    auto* image = button->object().GetComponent<UIImage>();
    image->color = Color::White();
    button->disabledTint = {0.92f, 0.92f, 0.92f, 0.9f, 0.35f};
    auto* skin = button->object().AddComponent<ButtonSkin>();
    skin->button = button;
    skin->image = image;
    skin->normal = art.Picture(family + colour);
    skin->pressed = art.Picture(family + colour + "_pressed");
    skin->disabled = art.Picture(family + "disabled");
    return button;
}
}  // namespace

UIButton* Button(const ArtSet& art, SceneObject* parent, const std::string& name, const Place& place,
                 const std::string& colour, const std::string& labelKey, const std::string& icon, float labelSize) {
    UIButton* button = Skinned(art, parent, name, place, "button_", colour);
    // Icon and label scale with the height. At 220 the icon is 132 wide and starts at 66, so it
    // ends at 198, and the label begins at 209. Without an icon the label keeps the plain 28.
    const float h = place.size.y;
    float left = 28.f;
    if (!icon.empty()) {
        Decor(&button->object(), Place::At({0.f, 0.5f}, {h * 0.6f, h * 0.6f}, {h * 0.3f, 5.f}), art.Picture(icon));
        left = h * 0.95f;
    }
    if (!labelKey.empty())
        Label(&button->object(), "", Place::Fill(Padding{left, 28.f, 12.f, 22.f}), labelKey,
              Style(labelSize, Color::White(), true, 5.f));
    return button;
}

UIButton* RoundButton(const ArtSet& art, SceneObject* parent, const std::string& name, const Place& place,
                      const std::string& colour, const std::string& icon) {
    // The icon gets 60 percent of each side, set a little high: at 150 the padding is 30 left and
    // right, 24 above and 36 below.
    UIButton* button = Skinned(art, parent, name, place, "button_round_", colour);
    if (!icon.empty())
        Decor(
            &button->object(),
            Place::Fill(Padding{place.size.x * 0.2f, place.size.x * 0.2f, place.size.y * 0.16f, place.size.y * 0.24f}),
            art.Picture(icon));
    return button;
}

// Returns the card, to which content is added, while `panelOut` receives the dimmed full-screen
// panel around it. The panel starts hidden, so it is the panel, not the card, that has to be
// activated.
SceneObject* CardPanel(const ArtSet& art, SceneObject* parent, const std::string& panelName, Vec2 size,
                       SceneObject** panelOut) {
    SceneObject* panel = AddPanel(parent, panelName, Place::Fill(), {}, kDim);
    SceneObject* card = AddNode(panel, panelName + "Card", Place::Center(size, {0.f, -20.f}));
    card->AddComponent<UIImage>(art.Picture("panel"));
    auto* fit = card->AddComponent<PopInWindow>();
    // The ribbon and the close button stand out over the edges: keep them on screen too.
    fit->designSize = size + Vec2{2.f * kCloseOverhang, 2.f * 80.f};
    panel->SetActive(false);
    if (panelOut) *panelOut = panel;
    return card;
}

UIButton* CloseButton(const ArtSet& art, SceneObject* card, const std::string& name) {
    return RoundButton(art, card, name, Place::At({1.f, 1.f}, {150.f, 150.f}, {kCloseOverhang, kCloseOverhang}), "red",
                       "icon_close");
}

UIText* Ribbon(const ArtSet& art, SceneObject* card, const std::string& key, const std::string& textName, float width) {
    UIImage* ribbon = AddImage(card, "", Place::At({0.5f, 1.f}, {width, 200.f}, {0.f, 80.f}), art.Picture("ribbon"));
    // Sliced, because callers choose the width and the ribbon's ends should not stretch with it.
    ribbon->type = UIImage::Type::Sliced;
    ribbon->raycastTarget = false;
    return Label(&ribbon->object(), textName, Place::Fill(Padding{120.f, 120.f, 30.f, 70.f}), key,
                 Style(76.f, Color::White(), true, 5.f));
}

UIText* Pill(const ArtSet& art, SceneObject* parent, const std::string& textName, const Place& place,
             const std::string& icon, float textSize) {
    SceneObject* holder = AddNode(parent, textName + "Pill", place);
    UIImage* back = holder->AddComponent<UIImage>(art.Picture("pill"));
    back->type = UIImage::Type::Sliced;
    back->raycastTarget = false;
    const float h = place.size.y;
    // The icon is a little taller than the pill and hangs over its left end: at a height of 110 it
    // is 121 wide and starts at -22, so it ends at 99, and the text begins at 104.5.
    Decor(holder, Place::At({0.f, 0.5f}, {h * 1.1f, h * 1.1f}, {-h * 0.2f, 0.f}), art.Picture(icon));
    return AddText(holder, textName, Place::Fill(Padding{h * 0.95f, h * 0.3f, 6.f, 6.f}), "0",
                   Style(textSize, Color::White(), true, 0.f));
}

}  // namespace menulooks
