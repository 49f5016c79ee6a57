/*
 * Builds the row of joker buttons and connects it to the joker manager in two separate steps.
 * BuildJokerButtons only creates the widgets and returns pointers to them, so the row can exist
 * before there is a manager. WireJokerButtons then stores each button's object in the manager and
 * makes a press call the matching select method.
 */
#include "game/scenes/JokerButtonsUi.h"

#include "game/art/ArtSet.h"
#include "game/pieces/JokerManager.h"

using namespace engine;

namespace {

// Four buttons and three gaps need 4 * 190 + 3 * 36 = 868 units of width.
constexpr float kButtonSize = 190.f;
constexpr float kGap = 36.f;

// `button` and `label` become object names, while `icon` and `frame` are picture names looked up
// in the art set.
struct JokerLook {
    const char* button;
    const char* label;
    const char* icon;
    const char* frame;
};

// A round button with the joker's picture and a count badge in its lower-right corner.
UIButton* AddJokerButton(SceneObject* row, const ArtSet& art, const JokerLook& look, UIText*& label) {
    UIButton* button = AddButton(row, look.button, Place::Center({kButtonSize, kButtonSize}), "", ButtonColor::Plain,
                                 art.Picture(look.frame));
    UIImage* icon = AddImage(&button->object(), "", Place::Center({kButtonSize * 0.7f, kButtonSize * 0.7f}),
                             art.Picture(look.icon));
    // The icon and badge lie over the button, so they are kept from catching presses meant for it.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // Anchored to the corner and pushed 14 right and 10 down, so the badge sticks out past the
    // button's edge.
    UIImage* badge = AddImage(&button->object(), "", Place::At({1.f, 0.f}, {92.f, 64.f}, {14.f, -10.f}),
                              art.Picture("pill"), Color{40, 24, 70, 255});
    badge->raycastTarget = false;
    TextStyle count;
    count.fontSize = 44.f;
    count.bold = true;
    // The count starts as "0"; the label is passed back through the reference so that it can be
    // updated later.
    label = AddText(&badge->object(), look.label, Place::Fill(4.f), "0", count);
    return button;
}

}  // namespace

JokerButtonWidgets BuildJokerButtons(SceneObject* parent, const ArtSet& art, const Place& place) {
    JokerButtonWidgets w;
    LayoutGroup* row = AddLayout(parent, "jokerButtons", place, LayoutGroup::Kind::Row, {kGap, 0.f});
    row->childAlignment = Alignment::MiddleCenter;
    w.row = &row->object();
    w.objDinamit =
        AddJokerButton(w.row, art, {"objDinamit", "dinamitText", "icon_dynamite", "button_round_red"}, w.dinamitText);
    w.objLollipop = AddJokerButton(w.row, art, {"objLollipop", "lollipopText", "icon_lollipop", "button_round_purple"},
                                   w.lollipopText);
    w.objFirework = AddJokerButton(w.row, art, {"objFirework", "fireworkText", "icon_firework", "button_round_blue"},
                                   w.fireworkText);
    w.objHand = AddJokerButton(w.row, art, {"objHand", "handText", "icon_hint", "button_round_orange"}, w.handText);
    return w;
}

// Call this once per set of buttons, since a second call adds a second listener and each press
// would then select twice. The listeners keep a pointer to `jokers`, so it must outlive the
// buttons' use.
void WireJokerButtons(const JokerButtonWidgets& w, JokerManager& jokers) {
    JokerManager* j = &jokers;
    struct Binding {
        UIButton* button;
        engine::SceneObject** field;
        void (JokerManager::*select)();
    };
    // clang-format off
    const Binding bindings[] = {
        {w.objDinamit, &j->objDinamit, &JokerManager::SpawnDinamit},
        {w.objLollipop, &j->objLollipop, &JokerManager::SpawnLollipop},
        {w.objFirework, &j->objFirework, &JokerManager::SpawnFirework},
        {w.objHand, &j->objHand, &JokerManager::SpawnHand},
    };
    // clang-format on
    for (const Binding& b : bindings) {
        // A missing button is skipped and leaves the manager's field as it was.
        if (!b.button) continue;
        *b.field = &b.button->object();
        // Copied because the bindings are local and gone by the time a press arrives.
        auto select = b.select;
        b.button->onClick.AddListener([j, select] { (j->*select)(); });
    }
}
