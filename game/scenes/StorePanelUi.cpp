/*
 * Builds the booster store as a hidden panel whose Store component receives pointers to the texts
 * and buttons it works with. BuildStorePanel creates the component first, then the card, the
 * balance and a column of offers. Each offer is a table entry that names its pictures, texts and
 * price, and also the Store fields and purchase method it belongs to, so AddOfferRow can build and
 * wire any of them with the same code. AddStoreButton separately makes the button for opening the
 * store and leaves its binding to the caller.
 */
#include "game/scenes/StorePanelUi.h"

#include "game/art/ArtSet.h"
#include "game/menus/LocalizedText.h"
#include "game/menus/Store.h"
#include "game/scenes/HudLooks.h"

using namespace engine;

namespace {

constexpr Color kInk{58, 34, 96, 255};
// Four rows and three gaps take 4 * 230 + 3 * 36 = 1028 of the 1100 units the card leaves for the
// list. A fifth row would need 1294, so it calls for smaller rows or a taller card.
constexpr float kRowHeight = 230.f;
constexpr float kRowWidth = 860.f;
constexpr Vec2 kCardSize{980.f, 1500.f};
constexpr float kCloseOverhang = 30.f;  // the close button stands out over the card's corner

// One row's data. The last three members are pointers to members of Store: they pick a method or a
// field without naming an object, and AddOfferRow applies them to the actual store. `name` serves
// only to name the row object; the player reads the text behind `nameKey`.
struct Offer {
    const char* icon;
    const char* name;
    const char* nameKey;
    const char* countText;
    const char* buyButton;
    int price;
    void (Store::*buy)();
    UIText* Store::*count;
    UIButton* Store::*button;
};

// One line of the store: the joker's picture and name, how many the player owns, and its
// buy button with the price.
void AddOfferRow(SceneObject* list, const ArtSet& art, Store* store, const Offer& offer) {
    SceneObject* row = AddNode(list, std::string(offer.name) + " row", Place::Center({kRowWidth, kRowHeight}));
    UIImage* back = row->AddComponent<UIImage>(art.Picture("pill"), Color{255, 255, 255, 90});
    back->raycastTarget = false;
    UIImage* icon = AddImage(row, "", Place::At({0.f, 0.5f}, {170.f, 170.f}, {30.f, 0.f}), art.Picture(offer.icon));
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    TextStyle name;
    name.fontSize = 54.f;
    name.bold = true;
    name.color = kInk;
    name.align = HorizontalAlign::Left;
    Localize(AddText(row, "", Place::At({0.f, 0.5f}, {300.f, 80.f}, {220.f, 36.f}), "", name), offer.nameKey);
    // Copied from the name's style to keep its ink and left alignment. The label is set in regular
    // weight, then bold is switched back on for the number beside it.
    TextStyle owned = name;
    owned.fontSize = 40.f;
    owned.bold = false;
    Localize(AddText(row, "", Place::At({0.f, 0.5f}, {130.f, 64.f}, {220.f, -40.f}), "", owned), "store.owned");
    owned.bold = true;
    // Stores the new text in whichever Store field the offer points at, for example bombText for
    // the dynamite row. The "0" stands until the count is written through that field.
    store->*offer.count =
        AddText(row, offer.countText, Place::At({0.f, 0.5f}, {120.f, 64.f}, {364.f, -40.f}), "0", owned);

    TextStyle price;
    price.fontSize = 52.f;
    price.bold = true;
    price.outlineWidth = 3.f;
    UIButton* buy = AddButton(row, offer.buyButton, Place::At({1.f, 0.5f}, {300.f, 130.f}, {-24.f, 0.f}), "",
                              ButtonColor::Plain, art.Picture("button_green"));
    UIImage* gem =
        AddImage(&buy->object(), "", Place::At({0.f, 0.5f}, {70.f, 70.f}, {22.f, 4.f}), art.Picture("icon_diamond"));
    gem->raycastTarget = false;
    gem->preserveAspect = true;
    // The price is written once and is for display only: the purchase method takes no price from
    // here. Passing Store's own constants in the table keeps the label tied to them.
    AddText(&buy->object(), "", Place::Fill(Padding{90.f, 16.f, 10.f, 10.f}), std::to_string(offer.price), price);
    store->*offer.button = buy;
    // The pointer is copied out because `offer` refers to a table local to BuildStorePanel, which
    // is gone by the time the button is pressed. The parentheses in the call are required, since a
    // plain call binds tighter than ->*.
    auto purchase = offer.buy;
    buy->onClick.AddListener([store, purchase] { (store->*purchase)(); });
}

}  // namespace

StorePanelWidgets BuildStorePanel(SceneObject* canvas, const ArtSet& art, const std::string& closeButtonName) {
    StorePanelWidgets w;
    // The dimmed backdrop catches every press, so nothing under the store reacts.
    w.storePanel = AddPanel(canvas, "storePanel", Place::Fill(), {}, Color{10, 6, 24, 190});
    w.store = w.storePanel->AddComponent<Store>();
    SceneObject* card = AddNode(w.storePanel, "storeCard", Place::Center(kCardSize));
    card->AddComponent<UIImage>(art.Picture("panel"));
    // Shrinks on short, wide and narrow windows like the HUD's windows, close button included.
    auto* fit = card->AddComponent<PopInWindow>();
    // The card is centred, so the overhang is counted on both sides although the button sticks out
    // at one corner only: 980 + 60 by 1500 + 60 gives 1040 by 1560.
    fit->designSize = kCardSize + Vec2{2.f * kCloseOverhang, 2.f * kCloseOverhang};

    TextStyle title;
    title.fontSize = 92.f;
    title.bold = true;
    title.outlineWidth = 6.f;
    title.outlineColor = kInk;
    // Inset so that a long title (Turkish) shrinks to fit instead of running under the close button.
    Localize(AddText(card, "storeTitle", Place::At({0.5f, 1.f}, {780.f, 140.f}, {0.f, -40.f}), "", title),
             "store.title");

    // Starts 190 units below the card's top and is 120 high, so it ends at 310, 30 units above the
    // offer list. Moving or enlarging it means changing the list's top inset of 340 as well.
    SceneObject* balance = AddNode(card, "storeBalance", Place::At({0.5f, 1.f}, {460.f, 120.f}, {0.f, -190.f}));
    UIImage* pill = balance->AddComponent<UIImage>(art.Picture("pill"), Color{40, 24, 70, 255});
    pill->raycastTarget = false;
    UIImage* gem =
        AddImage(balance, "", Place::At({0.f, 0.5f}, {100.f, 100.f}, {16.f, 0.f}), art.Picture("icon_diamond"));
    gem->preserveAspect = true;
    gem->raycastTarget = false;
    TextStyle balanceStyle;
    balanceStyle.fontSize = 64.f;
    balanceStyle.bold = true;
    w.store->diamondText =
        AddText(balance, "diamondText", Place::Fill(Padding{120.f, 20.f, 8.f, 8.f}), "0", balanceStyle);

    // The side insets leave 980 - 2 * 60 = 860 units, exactly kRowWidth; change the two together.
    LayoutGroup* list = AddLayout(card, "storeOffers", Place::Fill(Padding{60.f, 60.f, 340.f, 60.f}),
                                  LayoutGroup::Kind::Column, {0.f, 36.f});
    list->childAlignment = Alignment::UpperCenter;
    const Offer offers[] = {
        {"icon_dynamite", "Dynamite", "store.dynamite", "bombText", "buyButtonBomb", Store::kBombPrice, &Store::BuyBomb,
         &Store::bombText, &Store::buyButtonBomb},
        {"icon_firework", "Firework", "store.firework", "fireworkText", "buyButtonFirework", Store::kFireworkPrice,
         &Store::BuyFirework, &Store::fireworkText, &Store::buyButtonFirework},
        {"icon_lollipop", "Lollipop", "store.lollipop", "lollipopText", "buyButtonLollipop", Store::kLollipopPrice,
         &Store::BuyLollipop, &Store::lollipopText, &Store::buyButtonLollipop},
        {"icon_hint", "Hint", "store.hint", "hintText", "buyButtonHint", Store::kHintPrice, &Store::BuyHint,
         &Store::hintText, &Store::buyButtonHint},
    };
    for (const Offer& offer : offers) AddOfferRow(&list->object(), art, w.store, offer);

    w.closeButton =
        AddButton(card, closeButtonName, Place::At({1.f, 1.f}, {150.f, 150.f}, {kCloseOverhang, kCloseOverhang}), "",
                  ButtonColor::Plain, art.Picture("button_round_red"));
    UIImage* cross = AddImage(&w.closeButton->object(), "", Place::Center({90.f, 90.f}), art.Picture("icon_close"));
    cross->raycastTarget = false;

    // The references in `w` stay valid while the panel is inactive, so the caller can bind the
    // close button before showing it.
    w.storePanel->SetActive(false);
    return w;
}

UIButton* AddStoreButton(SceneObject* parent, const ArtSet& art, const Place& place) {
    UIButton* button =
        AddButton(parent, "storeButton", place, "", ButtonColor::Plain, art.Picture("button_round_green"));
    // Fills the button less 24 units on each side, so the icon follows whatever size `place`
    // gives, while preserveAspect keeps it from stretching.
    UIImage* icon = AddImage(&button->object(), "", Place::Fill(24.f), art.Picture("icon_store"));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    return button;
}
