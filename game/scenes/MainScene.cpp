/*
 * Assembles the main menu: background, counters, logo, a column of buttons, three corner buttons,
 * and the panels that open in front. `Menu` is the hub: the builder stores the widgets it works on
 * in its fields, and most buttons only call one of its methods. The file's two helpers make the
 * logo and the round buttons with captions. Order counts twice in `BuildMainScene`: `Menu` is
 * created before the other components, and the policy dialogs are built after everything else.
 */
#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenStack.h"
#include "game/ads/PolicyMenu.h"
#include "game/art/ArtSet.h"
#include "game/menus/ConfirmDialog.h"
#include "game/menus/HowTo.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/LocalizedText.h"
#include "game/menus/Menu.h"
#include "game/menus/RewardsMenu.h"
#include "game/music/MusicPlayer.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/ConfirmDialogUi.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/HowToUi.h"
#include "game/scenes/HudLooks.h"
#include "game/scenes/MenuLooks.h"
#include "game/scenes/PolicyDialogsUi.h"
#include "game/scenes/RewardsUi.h"
#include "game/scenes/SessionData.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/SettingsPanelUi.h"
#include "game/scenes/StorePanelUi.h"
#include "game/sound/SfxManager.h"

using namespace engine;
using namespace menulooks;

namespace {

// Also the design size given to the column's `PopInWindow`, so the offsets inside the column are
// laid out against these numbers.
constexpr Vec2 kColumn{1000.f, 1500.f};  // the menu's middle column, shrunk to fit short windows
constexpr float kTopBand = 170.f;        // the counters' strip
constexpr float kRoundButton = 190.f;

// "LEXIDROP" on a row of the game's letter tiles, each a little askew, as if just dropped.
void AddLogo(const ArtSet& art, SceneObject* column) {
    SceneObject* logo = AddNode(column, "logo", Place::At({0.5f, 1.f}, {960.f, 300.f}, {0.f, -40.f}));
    // `tilt` and `lift` have one entry per letter and are read with the same index, so a longer
    // word needs longer tables.
    const std::string word = "LEXIDROP";
    const float tile = 116.f, step = 118.f;
    const float tilt[] = {-8.f, 5.f, -3.f, 7.f, -6.f, 4.f, -7.f, 6.f};
    const float lift[] = {6.f, -10.f, 12.f, -4.f, 8.f, -12.f, 4.f, -6.f};
    for (size_t i = 0; i < word.size(); ++i) {
        // Centres the row on the logo: with 8 letters the first is at (0 - 3.5) * 118 = -413 and
        // the last at 413. With tiles 116 wide the row spans 942 of the logo's 960, before the
        // tilt.
        const float x = (float(i) - float(word.size() - 1) * 0.5f) * step;
        UIImage* t = Decor(logo, Place::Center({tile, tile}, {x, 40.f + lift[i]}), art.Picture("word_letter"));
        t->object().rotation = tilt[i];
        TextStyle s = Style(84.f, Color{92, 46, 140, 255}, true, 0.f);
        // Takes a single byte as the letter, which works for plain ASCII; a letter such as "Ç" is
        // two bytes in UTF-8 and would be cut in half.
        AddText(&t->object(), "", Place::Fill(Padding{6.f, 6.f, 8.f, 16.f}), std::string(1, word[i]), s);
    }
    // A few of the board's own gems tumbling around the title.
    const struct {
        // The number `GemPicture` looks the gem's picture up by.
        int kind;
        Vec2 at;
        float size, turn;
    } gems[] = {{0, {-330.f, 175.f}, 96.f, -14.f},
                {8, {345.f, 180.f}, 90.f, 12.f},
                {86, {-455.f, -60.f}, 84.f, 8.f},
                {23, {455.f, -60.f}, 84.f, -10.f}};
    for (const auto& g : gems) {
        UIImage* gem = Decor(logo, Place::Center({g.size, g.size}, g.at), art.GemPicture(g.kind));
        gem->object().rotation = g.turn;
    }
    Label(logo, "tagline", Place::Center({820.f, 90.f}, {0.f, -90.f}), "menu.tagline",
          Style(56.f, Color::White(), true, 4.f));
}

// A round button over a caption.
UIButton* CaptionedButton(const ArtSet& art, SceneObject* parent, const std::string& name, Vec2 at,
                          const std::string& colour, const std::string& icon, const std::string& captionKey,
                          UIText** captionOut = nullptr, float size = kRoundButton) {
    // The group is larger than the button so that the caption fits beneath: at the usual size of
    // 190 it is 280 high, of which the button takes 190 and the caption 80, with 10 between them.
    SceneObject* group = AddNode(parent, "", Place::Center({size + 60.f, size + 90.f}, at));
    UIButton* button = RoundButton(art, group, name, Place::At({0.5f, 1.f}, {size, size}), colour, icon);
    UIText* caption =
        AddText(group, "", Place::At({0.5f, 0.f}, {236.f, 80.f}), "", Style(44.f, Color::White(), true, 4.f));
    // With an empty key the caption stays blank and is not tied to a translation; the caller then
    // fills it in through `captionOut`.
    if (!captionKey.empty()) Localize(caption, captionKey);
    if (captionOut) *captionOut = caption;
    return button;
}

}  // namespace

// Builds every widget first and binds the clicks once `menu` has its panels. The lambdas hold
// plain pointers to objects of the scene, so they are valid only as long as those objects live.
void BuildMainScene(Scene& scene) {
    const ArtSet& art = GameArt();
    // The menu first, so that its creation step (the time scale back to 1) runs before any other.
    auto* menu = scene.Create("Menu")->AddComponent<Menu>();
    scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    BuildSfxManager(*scene.Create("SfxManager"));
    scene.Create("MusicPlayer")->AddComponent<MusicPlayer>()->loop = "menuLoop";
    ScreenStack& stack = AddScreenStack(scene);
    stack.SetSceneBack({});  // the main menu's back key does nothing; the exit button quits
    auto* cam = scene.Create("Main Camera")->AddComponent<Camera>();
    cam->background = {52, 32, 132, 255};

    SceneObject* canvas = AddCanvas(scene, "Canvas");
    UIImage* background = AddImage(canvas, "background", Place::Fill(), art.Picture("bg_menu_1"));
    background->raycastTarget = false;
    // `BgChange` gets the image to work on and the three pictures to choose from; the first is
    // already showing.
    auto* bg = background->object().AddComponent<BgChange>();
    bg->spriteOne = art.Picture("bg_menu_1");
    bg->spriteTwo = art.Picture("bg_menu_2");
    bg->spriteThree = art.Picture("bg_menu_3");
    bg->bgImage = background;

    // ---- main panel ----
    SceneObject* mainPanel = AddPanel(canvas, "mainPanel", Place::Fill());
    SceneObject* top = AddNode(mainPanel, "topBar", Place::Top(kTopBand, 20.f));
    menu->textDiamond =
        Pill(art, top, "textDiamond", Place::At({0.f, 0.5f}, {380.f, 110.f}, {70.f, 0.f}), "icon_diamond");
    menu->textTotalScore =
        Pill(art, top, "textTotalScore", Place::At({1.f, 0.5f}, {380.f, 110.f}, {-40.f, 0.f}), "icon_trophy");

    SceneObject* column = AddNode(mainPanel, "mainColumn", Place::Center(kColumn, {0.f, -20.f}));
    // Lets the column shrink in a short window. The margin above and below follows from the
    // counters' strip: 170 + 10 = 180.
    auto* fit = column->AddComponent<PopInWindow>();
    fit->designSize = kColumn;
    fit->margin = {20.f, kTopBand + 10.f};
    AddLogo(art, column);

    UIButton* play = Button(art, column, "mainStartButton", Place::Center({640.f, 220.f}, {0.f, 150.f}), "green",
                            "menu.play", "icon_play", 104.f);
    UIText* howToCaption = nullptr;
    // Four buttons share the row evenly around the middle, at x = -367.5, -122.5, 122.5 and 367.5.
    // At 190 wide they leave 55 between them, and the 236 wide captions just fit side by side.
    const float row = -250.f, gap = 245.f;
    UIButton* store =
        CaptionedButton(art, column, "mainStoreButton", {-1.5f * gap, row}, "orange", "icon_store", "menu.store");
    UIButton* rewards =
        CaptionedButton(art, column, "mainRewardsButton", {-0.5f * gap, row}, "purple", "icon_gift", "menu.rewards");
    // The only caption without a key: its text is set directly below, and `Menu` gets the pointer
    // to it as `howtoPlayText`.
    UIButton* howTo =
        CaptionedButton(art, column, "mainHowToButton", {0.5f * gap, row}, "blue", "icon_book", "", &howToCaption);
    howToCaption->object().SetName("howtoPlayText");
    howToCaption->text = "How to Play";
    menu->howtoPlayText = howToCaption;
    // No icon is passed, because the flags made next fill that place.
    UIButton* language =
        CaptionedButton(art, column, "languageButton", {1.5f * gap, row}, "green", "", "menu.language");
    // The flag of the language in use stands on the language button.
    // Marked as panels so that the state dump lists the one shown.
    const struct {
        const char* name;
        const char* picture;
        SceneObject* Menu::*field;
    } flags[] = {{"languageEn", "flag_en", &Menu::languageEn}, {"languageTr", "flag_tr", &Menu::languageTr}};
    // Creates both flags on top of each other and stores each in its field of `Menu` through the
    // member pointer.
    for (const auto& flag : flags) {
        SceneObject* o =
            AddPanel(&language->object(), flag.name, Place::Fill(28.f), art.Picture(flag.picture), Color::White());
        // Otherwise the flag would catch the press meant for the language button beneath it.
        o->GetComponent<UIImage>()->raycastTarget = false;
        menu->*flag.field = o;
    }
    // The flags cover the same spot, so only one may be active; the menu starts out with the
    // English one.
    menu->languageTr->SetActive(false);

    // Corners: quit on the left, the privacy choices on the right.
    SceneObject* corners = AddNode(mainPanel, "corners", Place::Bottom(220.f, 10.f));
    // Declared outside the block because the click is bound much later, once the confirm dialog
    // exists. The same goes for the next two buttons.
    UIButton* exitButton = nullptr;
    {
        SceneObject* group = AddNode(corners, "", Place::At({0.f, 0.5f}, {220.f, 220.f}, {20.f, 0.f}));
        exitButton = RoundButton(art, group, "exitButton", Place::At({0.5f, 1.f}, {140.f, 140.f}), "red", "icon_exit");
        Label(group, "", Place::At({0.5f, 0.f}, {240.f, 70.f}), "menu.exit", Style(40.f, Color::White(), true, 4.f));
    }
    UIButton* settingsButton = nullptr;
    {
        SceneObject* group = AddNode(corners, "", Place::At({0.5f, 0.5f}, {220.f, 220.f}));
        settingsButton = RoundButton(art, group, "settingsButton", Place::At({0.5f, 1.f}, {140.f, 140.f}), "purple",
                                     "icon_settings");
        Label(group, "", Place::At({0.5f, 0.f}, {240.f, 70.f}), "settings.title",
              Style(40.f, Color::White(), true, 4.f));
    }
    UIButton* consentButton = nullptr;
    {
        SceneObject* group = AddNode(corners, "", Place::At({1.f, 0.5f}, {220.f, 220.f}, {-20.f, 0.f}));
        consentButton =
            RoundButton(art, group, "consentButton", Place::At({0.5f, 1.f}, {140.f, 140.f}), "blue", "icon_shield");
        Label(group, "", Place::At({0.5f, 0.f}, {240.f, 70.f}), "menu.privacy", Style(40.f, Color::White(), true, 4.f));
    }

    // ---- panels in front of the main one ----
    StorePanelWidgets storeUi = BuildStorePanel(canvas, art, "mainStoreCloseButton");
    // The panels are added to the canvas after `mainPanel`, which puts them in front of it.
    RewardsWidgets rewardsUi = BuildRewardsPanel(scene, canvas, art, SessionRewards());
    HowToWidgets howToUi = BuildHowToPanel(canvas, art);
    LoadingScreen* loading = AddLoadingScreen(scene, &art);

    menu->mainPanel = mainPanel;
    menu->storePanel = storeUi.storePanel;
    menu->rewardsPanel = rewardsUi.rewardsPanel;
    menu->howToPanel = howToUi.howToPanel;
    menu->howToEn = howToUi.howToEn;
    menu->howToTr = howToUi.howToTr;
    menu->worldLevelCount = SessionWorldLength();
    // `Menu` is given the overlay's object and its bar fill, not the `LoadingScreen` component.
    menu->loadingScreen = loading->loadingScreen;
    menu->loadingBarFill = loading->loadingBarFill;

    play->onClick.AddListener([menu] { menu->StartGame(); });
    store->onClick.AddListener([menu] { menu->OpenStore(); });
    storeUi.closeButton->onClick.AddListener([menu] { menu->CloseStore(); });
    rewards->onClick.AddListener([menu] { menu->OpenRewards(); });
    rewardsUi.closeButton->onClick.AddListener([menu] { menu->CloseRewards(); });
    // Going back from the rewards and pressing their close button end in the same call, so the two
    // cannot drift apart.
    rewardsUi.rewardsMenu->onBack = [menu] { menu->CloseRewards(); };
    howTo->onClick.AddListener([menu] { menu->HowtoPanelOpen(); });
    howToUi.closeButton->onClick.AddListener([menu] { menu->CloseHowToPanel(); });
    // There is one set of pages per language, and either may be null; a missing one is skipped.
    for (HowTo* pages : {howToUi.pagesEn, howToUi.pagesTr})
        if (pages) pages->onDone = [menu] { menu->CloseHowToPanel(); };
    language->onClick.AddListener([menu] { menu->LanguageChange(); });

    // The settings panel offers language and privacy rows here. Its language row runs the same
    // `LanguageChange` as the button in the column.
    SettingsPanel* settings = BuildSettingsPanel(canvas, art, {.language = true, .privacy = true});
    settings->onLanguage = [menu] { menu->LanguageChange(); };
    settingsButton->onClick.AddListener([settings] { settings->Open(); });
    ConfirmDialog* confirm = BuildConfirmDialog(scene, art);
    // The exit button does not quit by itself; it goes through `AskToQuit` with the dialog.
    exitButton->onClick.AddListener([confirm] { AskToQuit(confirm); });

    // Last, so that nothing pushed by the menu can sit over the terms dialog.
    PolicyDialogsWidgets privacy = BuildPolicyDialogs(scene, consentButton);
    // Can be set only now, as the policy menu has just been made. Its pointer is copied out of the
    // local `privacy`, and if it is null the privacy row does nothing.
    settings->onPrivacy = [policy = privacy.menu] {
        if (policy) policy->ShowGdprPart();
    };
}
