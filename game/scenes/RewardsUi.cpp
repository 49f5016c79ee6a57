/*
 * Builds the rewards panel: a card with a scrolling list, and above it five small pop-ups, one for
 * each kind of reward. Station rows are not made here; the menu component receives a template that
 * builds one row, along with the rewards and the list's content object to put rows in. A row's
 * claim button calls its own item component, which holds pointers to the row's texts, slots and
 * marks. The table of kinds ties rows and pop-ups together by index.
 */
#include "game/scenes/RewardsUi.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/art/ArtSet.h"
#include "game/menus/LocalizedText.h"
#include "game/menus/RewardStationItem.h"
#include "game/menus/RewardsMenu.h"
#include "game/scenes/HudLooks.h"
#include "game/scenes/MenuLooks.h"

using namespace engine;
using namespace menulooks;

namespace {

constexpr Vec2 kCard{980.f, 1560.f};
constexpr Vec2 kRow{860.f, 250.f};

// Pictures and text keys of the five kinds, in the claim's order.
struct Kind {
    const char* icon;
    const char* nameKey;
};
// The index matters: slot k of each row shows entry k, and the pop-ups below take entries 0 to 4
// by number. Reordering the table changes what both of them show.
constexpr Kind kKinds[5] = {{"icon_diamond", "rewards.diamond"},
                            {"icon_dynamite", "rewards.bomb"},
                            {"icon_lollipop", "rewards.lollipop"},
                            {"icon_firework", "rewards.firework"},
                            {"icon_hint", "rewards.hint"}};

// One station row: the level badge on the left, what it grants and a status line in the
// middle, the claim button (or the collected mark) on the right.
Template RowTemplate(const ArtSet& art) {
    // The function runs whenever a row is made, long after `RowTemplate` has returned, and it
    // refers to the art rather than copying it. The `ArtSet` must therefore live as long as the
    // template is in use.
    return Template{
        "station", [&art](SceneObject& row) {
            MakeRect(row, Place::Center(kRow));
            UIImage* back = row.AddComponent<UIImage>(art.Picture("panel"), Color{232, 222, 255, 255});
            back->pixelsPerUnitMultiplier = 1.8f;  // thinner borders: the row is short
            back->raycastTarget = false;
            auto* item = row.AddComponent<RewardStationItem>();

            UIImage* chest =
                Decor(&row, Place::At({0.f, 0.5f}, {150.f, 150.f}, {20.f, 22.f}), art.Picture("icon_chest"));
            item->textLevelNeeded =
                AddText(&chest->object(), "textLevelNeeded", Place::At({0.5f, 0.f}, {130.f, 70.f}, {0.f, -50.f}), "0",
                        Style(52.f, Color::White(), true, 4.f));

            // The insets keep the middle clear of both sides: the chest ends at 170 and this
            // starts at 180, while the claim button takes the right 246 and the inset there is
            // 250.
            SceneObject* contents = AddNode(&row, "", Place::Fill(Padding{180.f, 250.f, 22.f, 22.f}));
            TextStyle status = Style(42.f, kInk, true, 0.f);
            status.align = HorizontalAlign::Left;
            UIText* statusText = AddText(contents, "", Place::Top(64.f), "", status);
            // No key is set here, so the status line stays blank until the item gives it one.
            item->statusText = statusText->object().AddComponent<LocalizedText>();
            item->statusText->target = statusText;

            // Three cells to a line put the five kinds on two lines, which need 2 x 60 + 6 = 126
            // of the 128 available.
            LayoutGroup* kinds = AddGrid(contents, "", Place::Bottom(128.f, 4.f), 3, {146.f, 60.f}, {6.f, 6.f});
            for (size_t k = 0; k < 5; ++k) {
                SceneObject* slot = AddNode(&kinds->object(), "", Place::Center({146.f, 60.f}));
                Decor(slot, Place::At({0.f, 0.5f}, {56.f, 56.f}), art.Picture(kKinds[k].icon));
                TextStyle amount = Style(36.f, kInk, true, 0.f);
                amount.align = HorizontalAlign::Left;
                item->kindTexts[k] = AddText(slot, "", Place::Fill(Padding{60.f, 0.f, 4.f, 4.f}), "", amount);
                item->kindSlots[k] = slot;
            }

            UIButton* claim = Button(art, &row, "claimButton", Place::At({1.f, 0.5f}, {220.f, 124.f}, {-26.f, 0.f}),
                                     "green", "rewards.claim", "", 56.f);
            // The item is captured by pointer value, so each row's button claims for its own
            // station.
            claim->onClick.AddListener([item] { item->Claim_Reward(); });
            item->claimButton = claim;
            item->lockMark =
                &Decor(&claim->object(), Place::At({1.f, 1.f}, {80.f, 80.f}, {20.f, 24.f}), art.Picture("icon_lock"))
                     ->object();

            // Has the same anchor and offset as the claim button, so the two overlap and are meant
            // to be shown in turn. The row starts with the button showing and this mark hidden.
            SceneObject* done = AddNode(&row, "claimed", Place::At({1.f, 0.5f}, {220.f, 150.f}, {-26.f, 0.f}));
            Decor(done, Place::At({0.5f, 1.f}, {100.f, 100.f}), art.Picture("icon_check"));
            Label(done, "", Place::Bottom(56.f), "rewards.claimed", Style(40.f, Color{40, 140, 60, 255}, true, 0.f));
            done->SetActive(false);
            item->claimed = done;
        }};
}

// A pop-up of one kind: a small card with the kind's picture, what it is and the amount.
SceneObject* Popup(const ArtSet& art, SceneObject* parent, const std::string& name, const Kind& kind,
                   UIText** amountOut, const std::string& textName) {
    SceneObject* panel = AddPanel(parent, name, Place::Center({720.f, 700.f}));
    UIImage* card = AddImage(panel, "", Place::Fill(), art.Picture("panel"));
    auto* pop = card->object().AddComponent<PopInWindow>();
    // The design height is 820 although the card is 700, since the burst stands 90 above the
    // card's top edge.
    pop->designSize = {720.f, 820.f};
    SceneObject* c = &card->object();
    AddImage(c, "", Place::At({0.5f, 1.f}, {420.f, 420.f}, {0.f, 90.f}), art.Picture("fx_firework_burst_2"))
        ->raycastTarget = false;
    Decor(c, Place::At({0.5f, 1.f}, {260.f, 260.f}, {0.f, 10.f}), art.Picture(kind.icon));
    Label(c, "", Place::Center({640.f, 80.f}, {0.f, -20.f}), "rewards.youGot", Style(52.f, kInk, true, 0.f));
    *amountOut = AddText(c, textName, Place::Center({600.f, 150.f}, {0.f, -130.f}), "0",
                         Style(120.f, Color{255, 190, 40, 255}, true, 7.f));
    Localize(AddText(c, "", Place::Center({600.f, 90.f}, {0.f, -240.f}), "", Style(56.f, kInk, true, 0.f)),
             kind.nameKey);
    // Hidden from the start; the amount keeps its "0" until the menu writes to it through the
    // pointer returned in `amountOut`.
    panel->SetActive(false);
    return panel;
}

}  // namespace

RewardsWidgets BuildRewardsPanel(Scene& scene, SceneObject* canvas, const ArtSet& art, Rewards rewards) {
    (void)scene;
    RewardsWidgets w;
    SceneObject* card = CardPanel(art, canvas, "rewardsPanel", kCard, &w.rewardsPanel);
    Ribbon(art, card, "rewards.title", "rewardsTitle");
    Label(card, "", Place::At({0.5f, 1.f}, {880.f, 80.f}, {0.f, -130.f}), "rewards.subtitle",
          Style(44.f, kInk, true, 0.f));

    // The insets leave 1280 of the card's height for the list. Four rows with their gaps and
    // padding need 1112 and fit; five need 1386, so from the fifth station on the list scrolls.
    ScrollView* list = AddScrollView(card, "rewardsList", Place::Fill(Padding{40.f, 40.f, 230.f, 50.f}), 100.f);
    LayoutGroup* rows = list->content->object().AddComponent<LayoutGroup>(LayoutGroup::Kind::Column);
    rows->spacing = {0.f, 24.f};
    rows->padding = {0.f, 0.f, 10.f, 30.f};
    rows->childAlignment = Alignment::UpperCenter;
    // The content grows with its rows, which gives the scroll view its range.
    rows->fitHeight = true;
    if (rewards.stations.empty())
        Label(card, "rewardsEmpty", Place::Center({800.f, 120.f}), "rewards.empty", Style(56.f, kInk, true, 0.f));

    // The rows are made in the menu's creation step, so they exist before the panel first shows.
    auto* menu = w.rewardsPanel->AddComponent<RewardsMenu>();
    // The rewards are moved away here, so the check for an empty list has to come earlier.
    menu->rewards = std::move(rewards);
    menu->rewardsTemplate = RowTemplate(art);
    menu->contentTransform = &list->content->object();
    // The pop-ups hang from the panel and not from the card, because each has a `PopInWindow` of
    // its own and shouldn't also take on the card's scaling.
    SceneObject* popups = AddNode(w.rewardsPanel, "rewardPopups", Place::Fill());
    // Each call also sets the menu's amount text, so panel, text and table entry must be of the
    // same kind on every line.
    menu->diamondPanel = Popup(art, popups, "diamondPanel", kKinds[0], &menu->diamondText, "diamondText");
    menu->bombPanel = Popup(art, popups, "bombPanel", kKinds[1], &menu->bombText, "bombText");
    menu->lollipopPanel = Popup(art, popups, "lollipopPanel", kKinds[2], &menu->lollipopText, "lollipopText");
    menu->fireworkPanel = Popup(art, popups, "fireworkPanel", kKinds[3], &menu->fireworkText, "fireworkText");
    menu->hintPanel = Popup(art, popups, "hintPanel", kKinds[4], &menu->hintText, "hintText");
    w.rewardsMenu = menu;
    w.closeButton = CloseButton(art, card, "rewardsCloseButton");
    return w;
}
