/*
 * Builds two separate pieces of interface on one canvas: a guide panel with a text card, two
 * buttons and a pointing hand, and a tip pill. The builder only creates the widgets and hands
 * their pointers to the FirstLevelGuide and JokerTips components, which work with them from then
 * on. Both pieces start hidden. The scene's shuffle button is looked up by name at the end, so it
 * has to be built before this runs.
 */
#include "game/scenes/GuideUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/scenes/FirstLevelGuide.h"
#include "game/scenes/HudLooks.h"
#include "game/scenes/JokerTips.h"
#include "game/scenes/MenuLooks.h"

using namespace engine;
using namespace menulooks;

namespace {
constexpr Vec2 kCard{920.f, 400.f};
constexpr Vec2 kHand{180.f, 180.f};
constexpr Color kVeil{10, 6, 24, 70};  // light: the board must stay readable under it
}  // namespace

FirstLevelGuide* BuildFirstLevelGuide(Scene& scene, const ArtSet& art) {
    // Order 650 keeps the guide below the settings canvas, which the game scene creates at 700.
    SceneObject* canvas = AddCanvas(scene, "guideCanvas", 650);
    auto* guide = canvas->AddComponent<FirstLevelGuide>();
    SceneObject* panel = AddPanel(canvas, "guidePanel", Place::Fill(), {}, kVeil);
    guide->guidePanel = panel;

    SceneObject* card = AddNode(panel, "guideCard", Place::Center(kCard));
    card->AddComponent<UIImage>(art.Picture("panel"));
    auto* fit = card->AddComponent<PopInWindow>();
    fit->designSize = kCard;
    guide->bubble = card;
    TextStyle line = Style(50.f, kInk, true, 0.f);
    line.wrap = true;
    // The bottom padding of 170 is the buttons' 50 offset plus their 120 height, so wrapped text
    // stays above them; change them together.
    guide->guideText = AddText(card, "guideText", Place::Fill(Padding{50.f, 50.f, 40.f, 170.f}), "", line);

    const Vec2 button{330.f, 120.f};
    UIButton* skip = Button(art, card, "guideSkipButton", Place::At({0.f, 0.f}, button, {60.f, 50.f}), "blue",
                            "guide.skip", "", 52.f);
    UIButton* next =
        Button(art, card, "guideNextButton", Place::At({1.f, 0.f}, button, {-60.f, 50.f}), "green", "", "", 52.f);
    // The button gets no text of its own; this separate label is what the guide fills in.
    guide->nextLabel = AddText(&next->object(), "guideNextText", Place::Fill(Padding{24.f, 24.f, 10.f, 20.f}), "",
                               Style(52.f, Color::White(), true, 5.f));
    guide->guideNextButton = next;
    guide->guideSkipButton = skip;

    // The hand points with its fingertip: the pivot sits there, so placing it places the tip.
    UIImage* hand = AddImage(panel, "guideHand", Place::Center(kHand), art.Picture("icon_hint"));
    // Without this the hand would catch presses meant for whatever it points at.
    hand->raycastTarget = false;
    hand->preserveAspect = true;
    if (auto* rt = hand->object().GetComponent<RectTransform>()) rt->pivot = {0.45f, 0.97f};
    guide->hand = &hand->object();

    panel->SetActive(false);

    // The joker tip, low over the joker buttons; it takes no presses.
    auto* tips = canvas->AddComponent<JokerTips>();
    // A child of the canvas, not of the guide panel, so the tip can show while the panel is
    // hidden.
    SceneObject* pill = AddNode(canvas, "jokerTip", Place::At({0.5f, 0.f}, {1000.f, 100.f}, {0.f, 300.f}));
    UIImage* back = pill->AddComponent<UIImage>(art.Picture("pill"));
    back->type = UIImage::Type::Sliced;
    back->raycastTarget = false;
    TextStyle tip = Style(42.f, Color::White(), true, 0.f);
    tips->jokerTipText = AddText(pill, "jokerTipText", Place::Fill(Padding{40.f, 40.f, 8.f, 8.f}), "", tip);
    tips->jokerTipText->raycastTarget = false;
    tips->jokerTip = pill;
    pill->SetActive(false);
    // If the button is not found, the tip is simply left unconnected.
    if (SceneObject* shuffle = scene.FindIncludingInactive("shuffleButton"))
        if (auto* b = shuffle->GetComponent<UIButton>()) b->onClick.AddListener([tips] { tips->ShuffleUsed(); });
    return guide;
}
