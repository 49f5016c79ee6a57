#include "game/scenes/AdOverlayUi.h"

#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/HouseAdView.h"
#include "game/art/ArtSet.h"
#include "game/data/GemType.h"
#include "game/data/UiText.h"
#include "game/scenes/HudLooks.h"

using namespace engine;

namespace {

constexpr Color kNight{22, 14, 52, 255};
constexpr Color kInk{58, 34, 96, 255};
constexpr Color kGold{255, 196, 64, 255};
constexpr Vec2 kCardSize{940.f, 1440.f};
// Kept free above and under the card: the badge and close control, the video's countdown.
constexpr float kCardBand = 210.f;

UIImage* Decoration(SceneObject* parent, const Place& place, SpritePtr picture, Color tint = Color::White()) {
    UIImage* image = AddImage(parent, "", place, std::move(picture), tint);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// A little board of the game's own gems, as a screenshot in an ad would show it.
void AddBoardShot(SceneObject* card, const ArtSet& art) {
    // clang-format off
    static constexpr int kKinds[3][5] = {
        {0, 1, 2, 3, 0},
        {2, int(GemType::bomb), 1, int(GemType::word), 3},
        {1, 3, 0, int(GemType::bombArt), 2},
    };
    // clang-format on
    SceneObject* frame = AddNode(card, "adBoardShot", Place::At({0.5f, 1.f}, {700.f, 430.f}, {0.f, -380.f}));
    frame->AddComponent<UIImage>(art.Picture("panel"), Color{90, 70, 150, 255})->raycastTarget = false;
    LayoutGroup* grid = AddGrid(frame, "", Place::Fill(25.f), 5, {130.f, 126.f}, {0.f, 0.f});
    grid->childAlignment = Alignment::MiddleCenter;
    for (const auto& row : kKinds)
        for (int kind : row) Decoration(&grid->object(), Place::Center({118.f, 118.f}), art.GemPicture(kind));
}

// The hidden word of the promo, as open letter slots.
void AddWordShot(SceneObject* card, const ArtSet& art) {
    LayoutGroup* word =
        AddLayout(card, "", Place::At({0.5f, 1.f}, {700.f, 130.f}, {0.f, -840.f}), LayoutGroup::Kind::Row, {14.f, 0.f});
    word->childAlignment = Alignment::MiddleCenter;
    TextStyle letter;
    letter.fontSize = 70.f;
    letter.bold = true;
    letter.color = kInk;
    for (const char* l : {"W", "O", "R", "D", "S"}) {
        UIImage* slot = AddImage(&word->object(), "", Place::Center({104.f, 120.f}), art.Picture("slot_open"));
        slot->raycastTarget = false;
        AddText(&slot->object(), "", Place::Fill(), l, letter);
    }
}

}  // namespace

HouseAdView* BuildAdOverlay(Scene& scene, const ArtSet& art, int sortingOrder) {
    SceneObject* canvas = AddCanvas(scene, "adCanvas", sortingOrder);
    auto* view = canvas->AddComponent<HouseAdView>();
    // Opaque and full-screen: an ad covers the game and takes every press.
    SceneObject* panel = AddPanel(canvas, "adPanel", Place::Fill(), {}, kNight);
    view->adPanel = panel;
    view->screens = &AddScreenStack(scene);

    TextStyle small;
    small.fontSize = 40.f;
    small.bold = true;
    small.color = kNight;
    UIImage* badge = AddImage(panel, "", Place::At({0.f, 1.f}, {110.f, 64.f}, {40.f, -48.f}), {}, kGold);
    badge->raycastTarget = false;
    AddText(&badge->object(), "", Place::Fill(4.f), uitext::Get("ads.badge"), small);

    TextStyle closeStyle;
    closeStyle.fontSize = 48.f;
    closeStyle.bold = true;
    // Top middle: the corners are where the screens under the card keep their buttons (the
    // game's store and pause, the menus' counters), so a late tap meant for one of those
    // cannot close the ad.
    view->adCloseButton = AddButton(panel, "adCloseButton", Place::At({0.5f, 1.f}, {190.f, 110.f}, {0.f, -36.f}), "X",
                                    ButtonColor::Plain, art.Picture("pill"), closeStyle);
    view->adCloseLabel = ButtonLabel(*view->adCloseButton);
    view->adCloseButton->onClick.AddListener([view] { view->Close(); });

    SceneObject* card = AddNode(panel, "adCard", Place::Center(kCardSize, {0.f, -10.f}));
    card->AddComponent<UIImage>(art.Picture("panel"))->raycastTarget = false;
    // Shrinks on short and wide windows so the countdown never runs over it; no pop, an ad
    // just appears.
    auto* fit = card->AddComponent<PopInWindow>();
    fit->designSize = kCardSize;
    fit->margin = {24.f, kCardBand};
    fit->duration = 0.f;

    TextStyle title;
    title.fontSize = 130.f;
    title.bold = true;
    title.color = kGold;
    title.outlineWidth = 8.f;
    title.outlineColor = kInk;
    AddText(card, "", Place::Top(170.f, 50.f), "LEXIDROP", title);
    TextStyle tagline;
    tagline.fontSize = 50.f;
    tagline.bold = true;
    tagline.color = kInk;
    AddText(card, "", Place::At({0.5f, 1.f}, {820.f, 80.f}, {0.f, -230.f}), uitext::Get("ads.tagline"), tagline);
    AddBoardShot(card, art);
    AddWordShot(card, art);

    LayoutGroup* stars = AddLayout(card, "", Place::At({0.5f, 1.f}, {420.f, 120.f}, {0.f, -1000.f}),
                                   LayoutGroup::Kind::Row, {20.f, 0.f});
    stars->childAlignment = Alignment::MiddleCenter;
    for (int i = 0; i < 3; ++i) Decoration(&stars->object(), Place::Center({110.f, 110.f}), art.Picture("icon_star"));

    // The call to action is part of the picture, as in a video ad; only the close control acts.
    UIImage* cta = AddImage(card, "", Place::At({0.5f, 0.f}, {760.f, 150.f}, {0.f, 90.f}), art.Picture("button_green"));
    cta->raycastTarget = false;
    TextStyle ctaStyle;
    ctaStyle.fontSize = 56.f;
    ctaStyle.bold = true;
    ctaStyle.outlineWidth = 3.f;
    // Inset past the button's rounded ends, so the longer video text keeps clear of them.
    view->callToActionText =
        AddText(&cta->object(), "", Place::Fill(Padding{48.f, 48.f, 16.f, 20.f}), uitext::Get("ads.playNow"), ctaStyle);

    // Countdown and progress bar of a rewarded video, under the card.
    view->videoGroup = AddNode(panel, "adVideo", Place::Bottom(150.f, 40.f));
    TextStyle countdown;
    countdown.fontSize = 46.f;
    countdown.bold = true;
    view->countdownText = AddText(view->videoGroup, "adCountdownText", Place::Top(60.f), "", countdown);
    UIImage* track = AddImage(view->videoGroup, "", Place::At({0.5f, 0.f}, {900.f, 56.f}, {0.f, 10.f}),
                              art.Picture("progress_frame"));
    track->raycastTarget = false;
    UIImage* fill = AddImage(&track->object(), "", Place::Fill(6.f), art.Picture("progress_fill"));
    fill->raycastTarget = false;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    view->progressFill = fill;
    view->videoGroup->SetActive(false);

    panel->SetActive(false);
    return view;
}
