/*
 * Builds the terms dialog and the consent dialog on a canvas of their own and connects them to the
 * menu component that opens them. Each dialog starts as a hidden dimmed panel with a window
 * inside, and its widgets are laid out by their distance from the window's top. The pointers to
 * those widgets are stored in one `PolicyDialogs` component as they are made, so both dialogs must
 * be built before its controls are wired. Texts that are fixed come from the language tables here,
 * while those that depend on the state are left blank and handed over as pointers.
 */
#include "game/scenes/PolicyDialogsUi.h"

#include <string>

#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/PolicyDialogs.h"
#include "game/ads/PolicyMenu.h"
#include "game/ads/PrivacySettings.h"
#include "game/art/ArtSet.h"
#include "game/data/UiText.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/HudLooks.h"

using namespace engine;

namespace {

constexpr int kSortingOrder = 800;
constexpr Color kInk{74, 36, 110, 255};        // text on the cream windows
constexpr Color kSoftInk{120, 84, 150, 255};   // body text on them
constexpr Color kLinkInk{32, 96, 210, 255};    // links read as links
constexpr Color kDim{18, 8, 40, 190};          // behind a dialog
constexpr Color kSection{238, 226, 250, 255};  // a lavender card for each section
// Used twice in `Dialog`: half of it moves the window down, and all of it is added to the design
// height, so the two must change together.
constexpr float kRibbonOverhang = 120.f;       // the title ribbon stands out over the window's top

constexpr Vec2 kTermsSize{900.f, 1200.f};
constexpr Vec2 kConsentSize{960.f, 1820.f};
constexpr float kInner = 820.f;        // width of the text inside a window
constexpr float kSectionText = 760.f;  // and inside a section's card, clear of its outline

TextStyle Style(float size, Color color, bool bold, float outline = 0.f) {
    TextStyle s;
    s.fontSize = size;
    s.color = color;
    s.bold = bold;
    s.outlineWidth = outline;
    s.outlineColor = {40, 16, 70, 220};
    return s;
}

// Unlike the plain `Style`, this one wraps and sets a minimum font size of 24, for paragraphs
// whose length differs by language.
TextStyle Body(float size = 40.f) {
    TextStyle s = Style(size, kSoftInk, false);
    s.wrap = true;
    s.minFontSize = 24.f;
    return s;
}

// A place hanging from the top edge of its parent: `fromTop` down to the widget's top.
Place FromTop(Vec2 size, float fromTop, float across = 0.f) { return Place::At({0.5f, 1.f}, size, {across, -fromTop}); }

// Holds the art by reference only, so the art must outlive it. It lives for a single
// `BuildPolicyDialogs` call; nothing that stays in the scene may keep a pointer to it.
class PolicyUiBuilder {
public:
    explicit PolicyUiBuilder(const ArtSet& art) : art_(art) {}

    void Terms(SceneObject* canvas, PolicyDialogs& d);
    void Consent(SceneObject* canvas, PolicyDialogs& d);

private:
    SpritePtr Pic(const std::string& name) const { return art_.Picture(name); }
    UIImage* Decor(SceneObject* parent, const Place& place, const std::string& picture);
    SceneObject* Dialog(SceneObject* canvas, const std::string& name, Vec2 size, const std::string& title);
    UIButton* Button(SceneObject* parent, const std::string& name, const Place& place, const std::string& colour,
                     const std::string& icon, const std::string& label, float labelSize);
    SceneObject* Section(SceneObject* window, const std::string& name, float fromTop, float height);
    // A line of link text with the "opens a page" mark, the whole line pressable.
    UIButton* Link(SceneObject* parent, const std::string& name, const Place& place, const std::string& label,
                   UIText** labelOut = nullptr);

    const ArtSet& art_;
};

UIImage* PolicyUiBuilder::Decor(SceneObject* parent, const Place& place, const std::string& picture) {
    UIImage* image = AddImage(parent, "", place, Pic(picture));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// A dimmed full-screen panel (it takes every press) holding a cream window with a ribbon
// title; the window shrinks to fit short, wide and narrow screens, ribbon included.
SceneObject* PolicyUiBuilder::Dialog(SceneObject* canvas, const std::string& name, Vec2 size,
                                     const std::string& title) {
    SceneObject* panel = AddPanel(canvas, name, Place::Fill(), {}, kDim);
    // Moving the window down by half the overhang centres window and ribbon as one. The terms
    // window, 1200 high, spans 540 to -660, and with 120 more on top the whole reaches from 660 to
    // -660.
    UIImage* window = AddImage(panel, "", Place::Center(size, {0.f, -kRibbonOverhang / 2.f}), Pic("panel"));
    auto* pop = window->object().AddComponent<PopInWindow>();
    // The fit counts the ribbon's room as well: 1320 for the terms dialog, 1940 for consent. With
    // the window's height alone, the ribbon could be cut off on a short screen.
    pop->designSize = {size.x, size.y + kRibbonOverhang};
    UIImage* ribbon =
        AddImage(&window->object(), "", Place::At({0.5f, 1.f}, {760.f, 210.f}, {0.f, 96.f}), Pic("ribbon"));
    ribbon->raycastTarget = false;
    ribbon->type = UIImage::Type::Simple;  // stretched whole, as the HUD's ribbons
    AddText(&ribbon->object(), "", Place::Fill(Padding{150.f, 150.f, 34.f, 62.f}), title,
            Style(66.f, Color::White(), true, 6.f));
    panel->SetActive(false);
    // Returns the window, because that is where the contents go. Callers that need the panel, to
    // show or hide the whole dialog, take the window's parent.
    return &window->object();
}

// A button drawn with the art's button pictures, pressed and disabled looks included.
UIButton* PolicyUiBuilder::Button(SceneObject* parent, const std::string& name, const Place& place,
                                  const std::string& colour, const std::string& icon, const std::string& label,
                                  float labelSize) {
    // The colour is part of the picture names: "green" asks for "button_green" and
    // "button_green_pressed". The disabled picture is shared by all colours.
    UIButton* button = AddButton(parent, name, place, "", ButtonColor::Plain, Pic("button_" + colour));
    auto* image = button->object().GetComponent<UIImage>();
    image->color = Color::White();
    auto* skin = button->object().AddComponent<ButtonSkin>();
    skin->button = button;
    skin->image = image;
    skin->normal = Pic("button_" + colour);
    skin->pressed = Pic("button_" + colour + "_pressed");
    skin->disabled = Pic("button_disabled");
    // The icon and the label's left inset follow the button's height. At a height of 150 the icon
    // is 90 wide and starts at 45, so it ends at 135, and the label starts at 142.5. Without an
    // icon the left inset is 28, equal to the right one.
    const float h = place.size.y;
    float left = 28.f;
    if (!icon.empty()) {
        Decor(&button->object(), Place::At({0.f, 0.5f}, {h * 0.6f, h * 0.6f}, {h * 0.3f, 4.f}), icon);
        left = h * 0.95f;
    }
    AddText(&button->object(), "", Place::Fill(Padding{left, 28.f, 10.f, 18.f}), label,
            Style(labelSize, Color::White(), true, 5.f));
    return button;
}

SceneObject* PolicyUiBuilder::Section(SceneObject* window, const std::string& name, float fromTop, float height) {
    // The card is 860 wide and the text in it 760, which leaves 50 on each side for the outline.
    SceneObject* band = AddNode(window, name, FromTop({kInner + 40.f, height}, fromTop));
    // The window's own picture, tinted: its middle stretches cleanly at any size.
    band->AddComponent<UIImage>(Pic("panel"), kSection)->raycastTarget = false;
    return band;
}

UIButton* PolicyUiBuilder::Link(SceneObject* parent, const std::string& name, const Place& place,
                                const std::string& label, UIText** labelOut) {
    // An image the eye cannot see still catches the press, so the whole line is the target.
    UIButton* button = AddButton(parent, name, place, "", ButtonColor::Plain, {}, {});
    button->object().GetComponent<UIImage>()->color = {255, 255, 255, 0};
    // The mark and the text scale with the line: at a height of 90 the mark ends at about 64 and
    // the text starts at 72, so they don't touch.
    const float h = place.size.y;
    Decor(&button->object(), Place::At({0.f, 0.5f}, {h * 0.62f, h * 0.62f}, {8.f, 0.f}), "icon_link");
    TextStyle s = Style(42.f, kLinkInk, true);
    s.align = HorizontalAlign::Left;
    UIText* text = AddText(&button->object(), "", Place::Fill(Padding{h * 0.8f, 8.f, 4.f, 4.f}), label, s);
    // Given only by callers that fill the label later; the terms links have fixed texts and leave
    // it null.
    if (labelOut) *labelOut = text;
    return button;
}

void PolicyUiBuilder::Terms(SceneObject* canvas, PolicyDialogs& d) {
    SceneObject* window = Dialog(canvas, "termsDialog", kTermsSize, uitext::Get("privacy.termsTitle"));
    d.termsDialog = window->parent();
    Decor(window, FromTop({170.f, 170.f}, 130.f), "icon_privacy");
    AddText(window, "", FromTop({kInner, 330.f}, 320.f), uitext::Get("privacy.termsBody"), Body(42.f));
    // The rows are placed by hand, so a change of one height moves nothing else. The body ends at
    // 650, the links take 670 to 760 and 770 to 860, the closing text 866 to 976 and the button
    // 1000 to 1150, in a window of 1200.
    d.termsOfServiceLink =
        Link(window, "termsOfServiceLink", FromTop({560.f, 90.f}, 670.f, -40.f), uitext::Get("privacy.termsOfService"));
    d.termsPrivacyLink =
        Link(window, "termsPrivacyLink", FromTop({560.f, 90.f}, 770.f, -40.f), uitext::Get("privacy.privacyPolicy"));
    AddText(window, "", FromTop({kInner, 110.f}, 866.f), uitext::Get("privacy.termsAgree"), Body(36.f));
    d.termsCloseButton = Button(window, "termsCloseButton", FromTop({560.f, 150.f}, 1000.f), "green", "",
                                uitext::Get("privacy.accept"), 60.f);
}

void PolicyUiBuilder::Consent(SceneObject* canvas, PolicyDialogs& d) {
    SceneObject* window = Dialog(canvas, "consentDialog", kConsentSize, uitext::Get("privacy.consentTitle"));
    d.consentDialog = window->parent();

    // Centred like every window of the game (wrapped lines are centred anyway).
    const TextStyle heading = Style(52.f, kInk, true);
    const TextStyle body = Body(38.f);

    // Ads personalisation: the question, and the switch with what it stands at.
    SceneObject* ads = Section(window, "adsSection", 130.f, 560.f);
    // Title and description are left blank here; `PolicyDialogs` gets the pointers to them. The
    // description ends at 388 inside the section, just above the switch row at 400.
    d.toggleTitle = AddText(ads, "adsTitle", FromTop({kSectionText, 70.f}, 34.f), "", heading);
    d.toggleDescription = AddText(ads, "adsDescription", FromTop({kSectionText, 280.f}, 108.f), "", body);
    d.consentToggle =
        AddButton(ads, "consentToggle", FromTop({kSectionText, 130.f}, 400.f), "", ButtonColor::Plain, {});
    // Fully transparent, so the row shows only its text and switch but can be pressed along its
    // whole width.
    d.consentToggle->object().GetComponent<UIImage>()->color = {255, 255, 255, 0};
    TextStyle state = Style(46.f, kInk, true);
    state.align = HorizontalAlign::Left;
    // The right inset of 240 keeps the text 20 clear of the switch, which is 220 wide at the right
    // edge.
    d.toggleStateText = AddText(&d.consentToggle->object(), "consentToggleText",
                                Place::Fill(Padding{10.f, 240.f, 8.f, 8.f}), "", state);
    d.toggleSwitch =
        AddImage(&d.consentToggle->object(), "", Place::At({1.f, 0.5f}, {220.f, 120.f}, {0.f, 0.f}), Pic("switch_on"));
    // The switch is only a picture; a press on it has to reach the row's button below.
    d.toggleSwitch->raycastTarget = false;
    d.toggleSwitch->preserveAspect = true;
    d.toggleOnText = uitext::Get("privacy.togglePersonal");
    d.toggleOffText = uitext::Get("privacy.toggleRandom");
    SpritePtr on = Pic("switch_on"), off = Pic("switch_off");
    // The sprites are captured by value, so the function still works after this builder is gone.
    // Both are fetched once, here, and not at each redraw.
    d.drawToggle = [on, off](UIImage& image, bool value) { image.sprite = value ? on : off; };

    // Analytics: what is recorded, and the page that shows it all.
    SceneObject* analytics = Section(window, "analyticsSection", 720.f, 540.f);
    d.buttonTitle = AddText(analytics, "analyticsTitle", FromTop({kSectionText, 70.f}, 34.f), "", heading);
    d.buttonDescription = AddText(analytics, "analyticsDescription", FromTop({kSectionText, 240.f}, 108.f), "", body);
    d.analyticsButton = Button(analytics, "analyticsButton", FromTop({740.f, 130.f}, 370.f), "blue", "", "", 44.f);
    // `Button` returns only the button, so its label, made blank above, has to be looked up for
    // the controller.
    d.analyticsLabel = ButtonLabel(*d.analyticsButton);

    // The privacy policies.
    AddText(window, "", FromTop({kInner, 60.f}, 1290.f), uitext::Get("privacy.linksTitle"), Style(40.f, kInk, true));
    // The lines are 86 apart and 80 high: three of them start at 1356, 1442 and 1528, and the last
    // ends at 1608, above the close button at 1620. A fourth would run into that button, so a
    // larger `kLinkRows` needs a new layout and a taller window.
    for (int row = 0; row < PolicyDialogs::kLinkRows; ++row)
        d.linkButtons[row] = Link(window, "privacyLink" + std::to_string(row + 1),
                                  FromTop({kInner, 80.f}, 1356.f + 86.f * float(row)), "", &d.linkLabels[row]);

    d.consentCloseButton = Button(window, "consentCloseButton", FromTop({480.f, 140.f}, 1620.f), "green", "",
                                  uitext::Get("privacy.done"), 58.f);
}

}  // namespace

PolicyDialogsWidgets BuildPolicyDialogs(Scene& scene, UIButton* consentButton) {
    // Added only when the scene has none, so a stack that other screens already use is kept.
    if (!ScreenStack::Of(scene)) AddScreenStack(scene);
    SceneObject* canvas = AddCanvas(scene, "policyCanvas", kSortingOrder);
    auto* dialogs = canvas->AddComponent<PolicyDialogs>();
    PolicyUiBuilder build(GameArt());
    build.Terms(canvas, *dialogs);
    build.Consent(canvas, *dialogs);
    // Must follow both build steps: until then the widget pointers in `dialogs` are not all set.
    dialogs->WireControls();

    auto* menu = scene.Create("PolicyMenu")->AddComponent<PolicyMenu>();
    menu->dialogs = dialogs;
    menu->addresses = LoadPrivacySettings();
    // A null button is allowed; the dialogs are then built without a control that opens them here.
    // The listener keeps the `menu` pointer by value.
    if (consentButton) consentButton->onClick.AddListener([menu] { menu->ShowGdprPart(); });
    return {menu, dialogs, dialogs->termsDialog, dialogs->consentDialog};
}
