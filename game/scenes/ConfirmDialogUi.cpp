/*
 * Assembles the yes-or-no dialog from the menus' shared card, ribbon and button pieces, and hands
 * the resulting panel, texts and click events to one ConfirmDialog component on the canvas.
 */
#include "game/scenes/ConfirmDialogUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/menus/ConfirmDialog.h"
#include "game/scenes/MenuLooks.h"

using namespace engine;
using namespace menulooks;

ConfirmDialog* BuildConfirmDialog(Scene& scene, const ArtSet& art) {
    SceneObject* canvas = AddCanvas(scene, "confirmCanvas", 850);
    auto* dialog = canvas->AddComponent<ConfirmDialog>();
    SceneObject* panel = nullptr;
    SceneObject* card = CardPanel(art, canvas, "confirmDialog", {860.f, 620.f}, &panel);
    dialog->confirmDialog = panel;
    dialog->titleText = Ribbon(art, card, "confirm.quitTitle", "confirmTitleText");
    TextStyle question = Style(54.f, kInk, true, 0.f);
    question.wrap = true;
    dialog->questionText = AddText(card, "confirmText", Place::Fill(Padding{60.f, 60.f, 150.f, 230.f}), "", question);

    const Vec2 size{330.f, 140.f};
    // Each button hangs from its own bottom corner, 80 in from the side: on the 860-wide card that
    // leaves 860 - 2 * (80 + 330) = 40 between them.
    UIButton* no = Button(art, card, "confirmNoButton", Place::At({0.f, 0.f}, size, {80.f, 90.f}), "green", "");
    UIButton* yes = Button(art, card, "confirmYesButton", Place::At({1.f, 0.f}, size, {-80.f, 90.f}), "red", "");
    const TextStyle label = Style(60.f, Color::White(), true, 5.f);
    dialog->noText = AddText(&no->object(), "", Place::Fill(Padding{24.f, 24.f, 12.f, 22.f}), "", label);
    dialog->yesText = AddText(&yes->object(), "", Place::Fill(Padding{24.f, 24.f, 12.f, 22.f}), "", label);
    // The listeners keep a bare pointer, so the dialog component has to outlive both buttons.
    no->onClick.AddListener([dialog] { dialog->No(); });
    yes->onClick.AddListener([dialog] { dialog->Yes(); });
    return dialog;
}
