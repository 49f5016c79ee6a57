/*
 * Builds the game scene's on-screen interface under one canvas: a top bar, the start window with
 * its sparkles, the two round-end windows, a small reward card and the pause window. A short-lived
 * HudBuilder runs one method per part, and each method creates its objects and stores pointers to
 * them in the HudWidgets that is returned at the end. Shared helpers make the buttons, windows,
 * ribbons and pills, so a change in one of them shows in each part that uses it. The code adds no
 * click listeners itself; the buttons are handed over through the returned widgets.
 */
#include "game/scenes/GameHud.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/data/UiText.h"
#include "game/scenes/HudLooks.h"
#include "game/scenes/StorePanelUi.h"

using namespace engine;

namespace {

constexpr Color kInk{74, 36, 110, 255};          // text on the cream windows
constexpr Color kSoftInk{120, 84, 150, 255};     // captions on them
// An alpha of 170 out of 255 covers about two thirds, so the game still shows through behind the
// window.
constexpr Color kDim{18, 8, 40, 170};            // behind a panel's window
constexpr Color kTimeColor{255, 236, 120, 255};  // the clock's own colour (the warning pulses from it)

// The outline colour is filled in for every style, so a caller asks for an outline by its width
// alone. The Button, Ribbon and Pill helpers pass 4 to 6; the dark text on the cream windows keeps
// the default of 0.
TextStyle Style(float size, Color color = Color::White(), bool bold = true, float outline = 0.f) {
    TextStyle s;
    s.fontSize = size;
    s.color = color;
    s.bold = bold;
    s.outlineWidth = outline;
    s.outlineColor = {40, 16, 70, 220};
    return s;
}

// Builds with one art set; every picture it asks for is listed in game/art/README.md.
class HudBuilder {
public:
    explicit HudBuilder(const ArtSet& art) : art_(art) {}

    HudWidgets Build(SceneObject* canvas);

private:
    // Each part fills its own fields of `w` and reads none that another part wrote. Their order in
    // Build therefore matters for layering, not for data.
    void TopBar(SceneObject* hud, HudWidgets& w);
    void StartPanel(SceneObject* canvas, HudWidgets& w);
    void Particles(SceneObject* canvas, HudWidgets& w);
    void CompletedPanel(SceneObject* canvas, HudWidgets& w);
    void RoundOverPanel(SceneObject* canvas, HudWidgets& w);
    void PausePanel(SceneObject* canvas, HudWidgets& w);
    void OfferPanel(SceneObject* canvas, HudWidgets& w);

    SpritePtr Pic(const std::string& name) const { return art_.Picture(name); }
    UIImage* Decor(SceneObject* parent, const Place& place, const std::string& picture);
    // A button drawn with the art's button pictures ("button_<colour>", its "_pressed" twin and
    // the grey "button_disabled"), with an optional icon on its left and a label.
    UIButton* Button(SceneObject* parent, const std::string& name, const Place& place, const std::string& colour,
                     const std::string& icon, const std::string& label, float labelSize = 56.f);
    UIButton* SkinnedButton(SceneObject* parent, const std::string& name, const Place& place, const std::string& family,
                            const std::string& colour);
    UIButton* RoundButton(SceneObject* parent, const std::string& name, const Place& place, const std::string& colour,
                          const std::string& icon);
    // A dimmed full-screen panel holding a centred window of `size` with a ribbon title.
    SceneObject* Window(SceneObject* panel, Vec2 size);
    UIText* Ribbon(SceneObject* window, const std::string& name, const std::string& title);
    UIText* Pill(SceneObject* parent, const std::string& textName, const Place& place, const std::string& icon,
                 float textSize);

    // Held by reference, so the art set must outlive the builder. BuildGameHud keeps to this by
    // making the builder as a temporary for one Build call.
    const ArtSet& art_;
};

// Pictures from here often lie on top of a button, so they must not be raycast targets: otherwise
// an icon could take the touch meant for the button under it. Keeping the aspect lets a caller
// give any box without distorting the picture.
UIImage* HudBuilder::Decor(SceneObject* parent, const Place& place, const std::string& picture) {
    UIImage* image = AddImage(parent, "", place, Pic(picture));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// A button whose picture follows its state: `family` + colour, + "_pressed", and the
// family's grey "disabled" picture.
UIButton* HudBuilder::SkinnedButton(SceneObject* parent, const std::string& name, const Place& place,
                                    const std::string& family, const std::string& colour) {
    // With family "button_round_" and colour "blue" the names are "button_round_blue",
    // "button_round_blue_pressed" and "button_round_disabled". A new colour therefore needs a
    // normal and a pressed picture, while the disabled one is shared by the whole family.
    UIButton* button = AddButton(parent, name, place, "", ButtonColor::Plain, Pic(family + colour));
    // Relies on AddButton putting the UIImage on the button's own object, not on a child. White
    // leaves the picture's own colours untinted.
    auto* image = button->object().GetComponent<UIImage>();
    image->color = Color::White();
    // The grey picture already says "disabled"; the engine's fade on top only softens it.
    button->disabledTint = {0.92f, 0.92f, 0.92f, 0.9f, 0.35f};
    auto* skin = button->object().AddComponent<ButtonSkin>();
    skin->button = button;
    skin->image = image;
    skin->normal = Pic(family + colour);
    skin->pressed = Pic(family + colour + "_pressed");
    skin->disabled = Pic(family + "disabled");
    return button;
}

UIButton* HudBuilder::Button(SceneObject* parent, const std::string& name, const Place& place,
                             const std::string& colour, const std::string& icon, const std::string& label,
                             float labelSize) {
    UIButton* button = SkinnedButton(parent, name, place, "button_", colour);

    // Icon and label are laid out from the button's height, so `place` must carry a real size, not
    // a bare Fill. At a height of 140 the icon is 86.8 square and runs from 39.2 to 126, and the
    // label's area begins at 133, which leaves a gap of 7. Without an icon the label keeps an
    // equal 24 on both sides and is centred on the button; with one it is centred in the space
    // that remains.
    const float h = place.size.y;
    float left = 24.f;
    if (!icon.empty() && label.empty()) {
        Decor(&button->object(), Place::Center({h * 0.62f, h * 0.62f}, {0.f, 4.f}), icon);  // an icon-only button
    } else if (!icon.empty()) {
        Decor(&button->object(), Place::At({0.f, 0.5f}, {h * 0.62f, h * 0.62f}, {h * 0.28f, 4.f}), icon);
        left = h * 0.95f;
    }
    if (!label.empty()) {
        TextStyle s = Style(labelSize, Color::White(), true, 5.f);
        AddText(&button->object(), "", Place::Fill(Padding{left, 24.f, 10.f, 18.f}), label, s);
    }
    return button;
}

UIButton* HudBuilder::RoundButton(SceneObject* parent, const std::string& name, const Place& place,
                                  const std::string& colour, const std::string& icon) {
    UIButton* button = SkinnedButton(parent, name, place, "button_round_", colour);
    // The insets are shares of the button's size. On a 120 by 120 button they leave a box of 72 by
    // 72, and since the bottom inset is larger than the top one (28.8 against 19.2), the icon sits
    // 4.8 above the centre.
    Decor(&button->object(),
          Place::Fill(Padding{place.size.x * 0.2f, place.size.x * 0.2f, place.size.y * 0.16f, place.size.y * 0.24f}),
          icon);
    return button;
}

// Returns the window, which is the parent for a panel's contents. The full-screen `panel` stays
// the object to show or hide, so that the dimming goes with the window.
SceneObject* HudBuilder::Window(SceneObject* panel, Vec2 size) {
    UIImage* window = AddImage(panel, "", Place::Center(size, {0.f, -30.f}), Pic("panel"));
    auto* pop = window->object().AddComponent<PopInWindow>();
    // The ribbon stands out over the top edge; keep it on screen too.
    pop->designSize = {size.x, size.y + 120.f};
    return &window->object();
}

UIText* HudBuilder::Ribbon(SceneObject* window, const std::string& name, const std::string& title) {
    // Anchored by its top to the window's top edge and raised by 96: of its 210 height, 96 stand
    // above the window and 114 lie over it. Window contents have to start lower than 114, and the
    // panels below begin at 120 to 150. The 96 must also stay within the 120 that Window adds to
    // its design size.
    UIImage* ribbon = AddImage(window, "", Place::At({0.5f, 1.f}, {760.f, 210.f}, {0.f, 96.f}), Pic("ribbon"));
    ribbon->raycastTarget = false;
    // Its slices are taller together than the banner: sliced, the band's lower half came out
    // twice. Stretched whole, it keeps one band and barely widens the tails.
    ribbon->type = UIImage::Type::Simple;
    return AddText(&ribbon->object(), name, Place::Fill(Padding{150.f, 150.f, 34.f, 62.f}), title,
                   Style(66.f, Color::White(), true, 6.f));
}

// Returns the text, not the pill. The text is a child of the pill picture, so hiding it alone
// would leave the pill and its icon standing.
UIText* HudBuilder::Pill(SceneObject* parent, const std::string& textName, const Place& place, const std::string& icon,
                         float textSize) {
    UIImage* pill = AddImage(parent, "", place, Pic("pill"));
    pill->raycastTarget = false;
    float left = 22.f;
    if (!icon.empty()) {
        // For a pill 100 high the icon is 80 square, runs from 12 to 92, and the text's area
        // begins at 95.
        const float h = place.size.y;
        Decor(&pill->object(), Place::At({0.f, 0.5f}, {h * 0.8f, h * 0.8f}, {h * 0.12f, 0.f}), icon);
        left = h * 0.95f;
    }
    return AddText(&pill->object(), textName, Place::Fill(Padding{left, 22.f, 6.f, 10.f}), "0",
                   Style(textSize, Color::White(), true, 4.f));
}

// ---- heads-up display ---------------------------------------------------------------------------

void HudBuilder::TopBar(SceneObject* hud, HudWidgets& w) {
    SceneObject* top = AddNode(hud, "topBar", Place::Top(HudWidgets::kTopBand));
    w.topBar = top;

    // The bar has two rows, measured down from its top edge. The lowest item of the first row is
    // this button, ending at 16 + 120 = 136, and the second row (clock, shuffle, diamonds) starts
    // at 150. Something taller in the first row would run into the clock, or into the buttons at
    // the sides.
    w.pauseButton =
        RoundButton(top, "pauseButton", Place::At({0.f, 1.f}, {120.f, 120.f}, {24.f, -16.f}), "blue", "icon_pause");

    // Laid out by hand instead of with Pill, because it stacks a caption over the number where
    // Pill puts an icon beside it.
    UIImage* levelPill = AddImage(top, "", Place::At({0.f, 1.f}, {220.f, 112.f}, {164.f, -20.f}), Pic("pill"));
    levelPill->raycastTarget = false;
    AddText(&levelPill->object(), "", Place::Top(34.f, 10.f), uitext::Get("hud.levelCaption"),
            Style(26.f, {210, 190, 255, 255}));
    w.levelText = AddText(&levelPill->object(), "levelText", Place::Fill(Padding{16.f, 16.f, 38.f, 8.f}), "1",
                          Style(56.f, Color::White(), true, 4.f));

    w.diamondTextTotal =
        Pill(top, "diamondTextTotal", Place::At({1.f, 1.f}, {236.f, 100.f}, {-150.f, -24.f}), "icon_diamond", 48.f);
    w.storeButton = AddStoreButton(top, art_, Place::At({1.f, 1.f}, {112.f, 112.f}, {-24.f, -18.f}));

    w.timeText = Pill(top, "timeText", Place::At({0.5f, 1.f}, {340.f, 108.f}, {0.f, -150.f}), "icon_clock", 60.f);
    // Pill makes its text white, so the clock's colour has to be set after the call.
    w.timeText->color = kTimeColor;
    w.timeAnim = w.timeText->object().AddComponent<Animator>();
    w.timeAnim->useUnscaledTime = false;  // the warning stops with the game while paused
    // The one state is also the default one, so switching the animator on is enough to start the
    // warning.
    w.timeAnim->AddState("timeWarning", TimeWarning());
    w.timeAnim->defaultState = "timeWarning";
    w.timeAnim->SetEnabled(false);  // off until the low-time signal

    w.shuffleButton = RoundButton(top, "shuffleButton", Place::At({0.f, 1.f}, {104.f, 104.f}, {32.f, -156.f}), "purple",
                                  "icon_replay");
    w.diamondText =
        Pill(top, "diamondText", Place::At({1.f, 1.f}, {200.f, 92.f}, {-24.f, -158.f}), "icon_diamond", 44.f);
}

// ---- panels -------------------------------------------------------------------------------------

void HudBuilder::StartPanel(SceneObject* canvas, HudWidgets& w) {
    // This panel is left active, unlike the round-end, pause and reward panels, which are hidden
    // as soon as they are built. It is therefore what stands on the screen once the HUD is ready.
    w.startGamePanel = AddPanel(canvas, "startGamePanel", Place::Fill(), {}, kDim);
    SceneObject* window = Window(w.startGamePanel, {820.f, 940.f});
    w.levelTextStart = Ribbon(window, "levelTextStart", uitext::Format("hud.level", {{"n", "1"}}));
    // Inset like the body text, so the heading never runs into the window's border.
    AddText(window, "", Place::At({0.5f, 1.f}, {680.f, 110.f}, {0.f, -150.f}), uitext::Get("hud.findWord"),
            Style(58.f, kInk));
    // The help text fills what the other items leave free. In the 940-high window it runs from 280
    // below the top to 360 above the bottom, just over the clock picture, which ends at 215 + 140
    // = 355; the clock in turn stands on the start button, which ends at 50 + 160 = 210. A longer
    // text has only these 300 units of height.
    TextStyle body = Style(42.f, kSoftInk, false);
    body.wrap = true;
    AddText(window, "", Place::Fill(Padding{70.f, 70.f, 280.f, 360.f}), uitext::Get("hud.startHelp"), body);
    Decor(window, Place::At({0.5f, 0.f}, {140.f, 140.f}, {0.f, 215.f}), "icon_clock");
    w.startButton = Button(window, "startButton", Place::At({0.5f, 0.f}, {560.f, 160.f}, {0.f, 50.f}), "green",
                           "icon_play", uitext::Get("hud.play"), 72.f);
}

// The sparkles hang on the canvas beside the start panel, not inside it, so hiding
// `startGamePanel` alone leaves them on. Code that closes the start window must hide `particleGo`
// too.
void HudBuilder::Particles(SceneObject* canvas, HudWidgets& w) {
    // Sparkles around the start window; the start button hides them with the panel.
    w.particleGo = AddNode(canvas, "Particles", Place::Fill());
    // Spots as shares of the screen, so every shape of window keeps them on it.
    const Vec2 spots[] = {{0.12f, 0.8f},  {0.88f, 0.83f}, {0.07f, 0.46f},
                          {0.93f, 0.52f}, {0.16f, 0.14f}, {0.85f, 0.17f}};
    // Fetched once, before the loop, because all the sparkles turn through the same frames.
    const std::vector<SpritePtr> turns = art_.Frames("fx_sparkle_turn");
    // Grows by 0.27 per sparkle (0, 0.27, 0.54 and so on), so that they do not twinkle in step.
    float phase = 0.f;
    for (Vec2 at : spots) {
        UIImage* star = Decor(w.particleGo, Place::At(at, {90.f, 90.f}), "fx_sparkle");
        auto* anim = star->object().AddComponent<Animator>();
        anim->useUnscaledTime = true;
        anim->posesPerSecond = 20.f;  // a slow twinkle: as smooth at this rate, and a third of the redraws
        anim->AddState("twinkle", Twinkle(phase, turns));
        anim->defaultState = "twinkle";
        phase += 0.27f;
    }
}

void HudBuilder::CompletedPanel(SceneObject* canvas, HudWidgets& w) {
    w.roundCompleted = AddPanel(canvas, "roundCompleted", Place::Fill(), {}, kDim);
    SceneObject* window = Window(w.roundCompleted, {860.f, 1140.f});
    Ribbon(window, "", uitext::Get("hud.wellDone"));
    AddText(window, "", Place::Top(40.f, 120.f), uitext::Get("hud.levelCaption"), Style(32.f, kSoftInk));
    w.levelTextCompleted = AddText(window, "levelTextCompleted", Place::Top(80.f, 156.f), "1", Style(72.f, kInk));

    // The middle star sits higher and larger, as a podium.
    struct StarSpot {
        Vec2 offset;
        float size;
        // Points at the field of `w` that receives this star, so one loop can build all three and
        // still fill separate fields.
        UIImage** star;
        // The delays are 0.3 apart, so the stars pop in one after another from left to right.
        float delay;
    };
    const StarSpot stars[] = {{{-240.f, -410.f}, 190.f, &w.winScore1, 0.15f},
                              {{0.f, -370.f}, 240.f, &w.winScore2, 0.45f},
                              {{240.f, -410.f}, 190.f, &w.winScore3, 0.75f}};
    // Runs parallel to `stars`: a spot that is added or moved needs its name at the same index.
    const char* names[] = {"winScore1", "winScore2", "winScore3"};
    int i = 0;
    for (const StarSpot& s : stars) {
        // `offset` gives the star's centre, but a place anchored at the top sets the picture's top
        // edge, so half the size is added. For the middle star, -370 + 120 puts the top at -250
        // and the bottom at -490. The side stars reach down to -505, still clear of the score
        // caption at 520.
        const Place place = Place::At({0.5f, 1.f}, {s.size, s.size}, s.offset + Vec2{0.f, s.size * 0.5f});
        // The empty star is added first and the full one over it in the same place. Hiding a full
        // star then uncovers the empty one, and only the full one is named and kept in `w`.
        Decor(window, place, "star_big_empty");
        UIImage* star = Decor(window, place, "star_big");
        star->object().SetName(names[i++]);
        auto* pop = star->object().AddComponent<Animator>();
        // Real time, so the stars still pop in if the game's time scale is 0 while the window
        // shows.
        pop->useUnscaledTime = true;
        pop->AddState("pop", StarPop(s.delay));
        pop->defaultState = "pop";
        *s.star = star;
    }

    AddText(window, "", Place::Top(40.f, 520.f), uitext::Get("hud.scoreCaption"), Style(32.f, kSoftInk));
    w.scoreText = AddText(window, "scoreText", Place::Top(110.f, 556.f), "0", Style(100.f, kInk));
    Decor(window, Place::At({0.5f, 1.f}, {80.f, 80.f}, {-90.f, -680.f}), "icon_diamond");
    // Aligned left so that the amount starts beside the diamond however many digits it has. The
    // icon spans -130 to -50 from the window's middle, and the text box begins at 110 - 150 = -40.
    TextStyle gems = Style(64.f, kInk);
    gems.align = HorizontalAlign::Left;
    w.completedDiamondText =
        AddText(window, "completedDiamondText", Place::At({0.5f, 1.f}, {300.f, 90.f}, {110.f, -675.f}), "0", gems);

    w.watchAdsforx2 = Button(window, "watchAdsforx2", Place::At({0.5f, 1.f}, {560.f, 130.f}, {0.f, -800.f}), "purple",
                             "icon_play", uitext::Get("hud.doubleReward"), 54.f);
    // The bottom pair is centred at 190 to either side. With a width of 330 each, that leaves 50
    // between them and 75 to the edges of the 860-wide window. Their tops are 190 above the
    // bottom, or 950 from the top, 20 below the end of the reward button at 930. The round-over
    // window uses the same pair.
    w.completedReplyButton =
        Button(window, "completedReplyButton", Place::At({0.5f, 0.f}, {330.f, 140.f}, {-190.f, 50.f}), "blue",
               "icon_home", uitext::Get("hud.menu"));
    w.completedNextButton = Button(window, "completedNextButton", Place::At({0.5f, 0.f}, {330.f, 140.f}, {190.f, 50.f}),
                                   "green", "icon_next", uitext::Get("hud.next"));
    w.roundCompleted->SetActive(false);
}

void HudBuilder::RoundOverPanel(SceneObject* canvas, HudWidgets& w) {
    w.roundOverScreen = AddPanel(canvas, "roundOverScreen", Place::Fill(), {}, kDim);
    SceneObject* window = Window(w.roundOverScreen, {860.f, 1020.f});
    Ribbon(window, "", uitext::Get("hud.timesUp"));
    w.levelTextOver = AddText(window, "levelTextOver", Place::Top(90.f, 130.f),
                              uitext::Format("hud.level", {{"n", "1"}}), Style(64.f, kInk));
    Decor(window, Place::At({0.5f, 1.f}, {190.f, 190.f}, {0.f, -240.f}), "icon_clock");
    // The note wraps inside a box 120 high, between the clock picture, which ends at 240 + 190 =
    // 430, and the ad button at 600. A wording that needs more height means moving the button down
    // too.
    TextStyle note = Style(44.f, kSoftInk, false);
    note.wrap = true;
    w.notCompletedAnswerText =
        AddText(window, "notCompletedAnswerText", Place::At({0.5f, 1.f}, {700.f, 120.f}, {0.f, -450.f}),
                uitext::Get("hud.wordGotAway"), note);
    w.watchAdsforTimeButton =
        Button(window, "watchAdsforTimeButton", Place::At({0.5f, 1.f}, {580.f, 140.f}, {0.f, -600.f}), "orange",
               "icon_play", uitext::Get("hud.moreTime"), 54.f);
    w.roundOverMainButton =
        Button(window, "roundOverMainButton", Place::At({0.5f, 0.f}, {330.f, 140.f}, {-190.f, 50.f}), "blue",
               "icon_home", uitext::Get("hud.menu"));
    w.roundOverReplyButton =
        Button(window, "roundOverReplyButton", Place::At({0.5f, 0.f}, {330.f, 140.f}, {190.f, 50.f}), "green",
               "icon_replay", uitext::Get("hud.retry"));
    w.roundOverScreen->SetActive(false);
}

// The rows are 180 apart: 140 for a button and 40 of gap. The fifth starts at 870 and ends at
// 1010, so a sixth would end at 1190, past the window's 1140, and the window would have to grow.
// `settingsButton` is not stored in `w`, which leaves its object name as the way to find it, so a
// rename must be carried to the code that looks it up.
void HudBuilder::PausePanel(SceneObject* canvas, HudWidgets& w) {
    w.pausePanel = AddPanel(canvas, "pausePanel", Place::Fill(), {}, kDim);
    SceneObject* window = Window(w.pausePanel, {760.f, 1140.f});
    Ribbon(window, "", uitext::Get("hud.paused"));
    const Vec2 size{540.f, 140.f};
    w.pauseContinueButton = Button(window, "pauseContinueButton", Place::At({0.5f, 1.f}, size, {0.f, -150.f}), "green",
                                   "icon_play", uitext::Get("hud.continue"), 60.f);
    // The two sound groups share a place; only the one for the current setting is shown.
    w.pauseClose = AddNode(window, "pauseClose", Place::At({0.5f, 1.f}, size, {0.f, -330.f}));
    w.pauseSoundCloseButton = Button(w.pauseClose, "pauseSoundCloseButton", Place::Center(size), "blue",
                                     "icon_sound_on", uitext::Get("hud.soundOn"));
    // `pauseClose` carries the sound-on icon and label, `pauseOpen` the sound-off ones. Both are
    // left active here, so the holder of the widgets has to hide one of them, or this one covers
    // the other.
    w.pauseOpen = AddNode(window, "pauseOpen", Place::At({0.5f, 1.f}, size, {0.f, -330.f}));
    w.pauseSoundOpenButton = Button(w.pauseOpen, "pauseSoundOpenButton", Place::Center(size), "purple",
                                    "icon_sound_off", uitext::Get("hud.soundOff"));
    w.pauseHomeButton = Button(window, "pauseHomeButton", Place::At({0.5f, 1.f}, size, {0.f, -510.f}), "blue",
                               "icon_home", uitext::Get("hud.home"));
    w.pauseExitButton = Button(window, "pauseExitButton", Place::At({0.5f, 1.f}, size, {0.f, -690.f}), "red",
                               "icon_close", uitext::Get("hud.exit"));
    // Opens the settings panel the scene builds (SettingsPanelUi).
    Button(window, "settingsButton", Place::At({0.5f, 1.f}, size, {0.f, -870.f}), "purple", "icon_settings",
           uitext::Get("settings.title"));
    w.pausePanel->SetActive(false);
}

// A low card in the gap between the answer field and the joker buttons, never over the board
// (which keeps above the answer field) nor the word's slots: the board stays playable beside
// it. The window picture is sliced at half its border so a strip this low keeps a face.
void HudBuilder::OfferPanel(SceneObject* canvas, HudWidgets& w) {
    // Placed 264 above the bottom edge, the card takes up the strip from 264 to 376. A change of
    // height or offset has to stay inside the gap described above.
    const Vec2 size{600.f, 112.f};
    w.adsRewardPanel =
        AddPanel(canvas, "adsRewardPanel", Place::At({0.5f, 0.f}, size, {0.f, 264.f}), Pic("panel"), Color::White());
    if (auto* card = w.adsRewardPanel->GetComponent<UIImage>()) {
        card->type = UIImage::Type::Sliced;
        card->pixelsPerUnitMultiplier = 2.f;
    }
    auto* pop = w.adsRewardPanel->AddComponent<PopInWindow>();
    // There is no ribbon standing out here, so the card's own size is the whole design size,
    // without the extra height that Window adds.
    pop->designSize = size;
    Decor(w.adsRewardPanel, Place::At({0.f, 0.5f}, {76.f, 76.f}, {24.f, 0.f}), "icon_diamond");
    TextStyle caption = Style(28.f, kSoftInk);
    caption.align = HorizontalAlign::Left;
    // The caption takes 16 to 48 from the card's top. The amount, 50 high and 14 above the bottom
    // of the 112-high card, takes 48 to 98, so the two lines meet without overlapping. Both start
    // at 112, to the right of the icon, which ends at 100.
    AddText(w.adsRewardPanel, "", Place::At({0.f, 1.f}, {280.f, 32.f}, {112.f, -16.f}), uitext::Get("hud.freeDiamonds"),
            caption);
    TextStyle amount = Style(50.f, kInk);
    amount.align = HorizontalAlign::Left;
    w.adsRewardText =
        AddText(w.adsRewardPanel, "adsRewardText", Place::At({0.f, 0.f}, {280.f, 50.f}, {112.f, 14.f}), "0", amount);
    // The empty label selects the icon-only form of Button, which centres the icon.
    w.adsrewardButton = Button(w.adsRewardPanel, "adsrewardButton", Place::At({1.f, 0.5f}, {150.f, 84.f}, {-16.f, 0.f}),
                               "purple", "icon_play", "", 40.f);
    w.adsRewardPanel->SetActive(false);
}

// Later children are drawn over earlier ones, so this order is the layering: the top bar lowest,
// the pause window above everything else built here.
HudWidgets HudBuilder::Build(SceneObject* canvas) {
    HudWidgets w;
    w.hud = AddNode(canvas, "hud", Place::Fill());
    TopBar(w.hud, w);
    // Left empty here to keep a place in that order: whatever is put under it shows over the top
    // bar but below the panels.
    w.storeLayer = AddNode(canvas, "storeLayer", Place::Fill());
    StartPanel(canvas, w);
    Particles(canvas, w);
    CompletedPanel(canvas, w);
    RoundOverPanel(canvas, w);
    OfferPanel(canvas, w);
    PausePanel(canvas, w);
    return w;
}

}  // namespace

HudWidgets BuildGameHud(Scene& scene, SceneObject* canvas, const ArtSet& art) {
    // The null test has to come first, because the second test calls through the canvas. On
    // failure nothing is built and the returned widgets are empty, so a caller must check them
    // before use.
    if (!canvas || &canvas->scene() != &scene) {
        Log::Error("GameHud: no canvas of this scene to build the HUD on");
        return {};
    }
    return HudBuilder(art).Build(canvas);
}
