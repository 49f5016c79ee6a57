/*
 * Assembles the settings card from the shared menu parts and binds it to a SettingsPanel
 * component. BuildSettingsPanel counts the rows first, because the card's height depends on them,
 * and adds the component before any button, since each listener captures its pointer. Row lays out
 * a line's icon and caption; Switch adds the button and hands back its word and skin for the
 * component to keep.
 */
#include "game/scenes/SettingsPanelUi.h"

#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/scenes/HudLooks.h"
#include "game/scenes/MenuLooks.h"
#include "game/scenes/SettingsPanel.h"

using namespace engine;
using namespace menulooks;

namespace {

constexpr float kWidth = 900.f;
constexpr float kRow = 160.f;  // one switch a row
constexpr float kTop = 190.f;  // under the ribbon
constexpr float kBottom = 70.f;
constexpr Vec2 kSwitch{260.f, 118.f};

SceneObject* Row(const ArtSet& art, SceneObject* card, int index, const std::string& icon, const std::string& key) {
    // Rows hang from the card's top edge: index 0 starts 190 units down, index 2 at 190 + 2 * 160
    // = 510. The 16 units taken off the height are the gap between neighbours.
    SceneObject* row =
        AddNode(card, "", Place::At({0.5f, 1.f}, {kWidth - 80.f, kRow - 16.f}, {0.f, -kTop - float(index) * kRow}));
    Decor(row, Place::At({0.f, 0.5f}, {110.f, 110.f}, {10.f, 0.f}), art.Picture(icon));
    TextStyle style = Style(50.f, kInk, true, 0.f);
    style.align = HorizontalAlign::Left;
    // The left inset clears the icon, which ends at 120, and the right one clears the switch, so
    // the caption gets 820 - 140 - 280 = 400 units.
    Label(row, "", Place::Fill(Padding{140.f, kSwitch.x + 20.f, 8.f, 8.f}), key, style);
    return row;
}

// A switch: the button and, on it, its On/Off word.
UIButton* Switch(const ArtSet& art, SceneObject* row, const std::string& name, UIText** state, ButtonSkin** skin) {
    // Green and "settings.on" are just the starting look. The word and skin go out through the two
    // pointers, which must not be null, so that the panel can change both later.
    UIButton* button = Button(art, row, name, Place::At({1.f, 0.5f}, kSwitch), "green", "");
    *state = Label(&button->object(), name + "State", Place::Fill(Padding{20.f, 20.f, 10.f, 20.f}), "settings.on",
                   Style(54.f, Color::White(), true, 5.f));
    *skin = button->object().GetComponent<ButtonSkin>();
    return button;
}

}  // namespace

SettingsPanel* BuildSettingsPanel(SceneObject* canvas, const ArtSet& art, SettingsRows rows) {
    // Each asked-for row adds one, so three to five rows give a card 740 to 1060 units high. A row
    // added below must be counted here too, or it runs past the card's bottom.
    const int count = 3 + int(rows.language) + int(rows.privacy);
    SceneObject* panel = nullptr;
    SceneObject* card = CardPanel(art, canvas, "settingsPanel", {kWidth, kTop + float(count) * kRow + kBottom}, &panel);
    auto* settings = panel->AddComponent<SettingsPanel>();
    settings->settingsPanel = panel;
    settings->onPicture = art.Picture("button_green");
    settings->onPressed = art.Picture("button_green_pressed");
    settings->offPicture = art.Picture("button_red");
    settings->offPressed = art.Picture("button_red_pressed");

    Ribbon(art, card, "settings.title");
    CloseButton(art, card, "settingsCloseButton")->onClick.AddListener([settings] { settings->Close(); });

    // Advances only when a row is really made: without the language row, privacy takes index 3 and
    // leaves no hole.
    int row = 0;
    settings->musicToggle = Switch(art, Row(art, card, row++, "icon_music", "settings.music"), "musicToggle",
                                   &settings->musicState, &settings->musicSkin);
    settings->soundToggle = Switch(art, Row(art, card, row++, "icon_sound_on", "settings.sound"), "soundToggle",
                                   &settings->soundState, &settings->soundSkin);
    settings->hintToggle = Switch(art, Row(art, card, row++, "icon_hint", "settings.hint"), "hintToggle",
                                  &settings->hintState, &settings->hintSkin);
    settings->musicToggle->onClick.AddListener([settings] { settings->ToggleMusic(); });
    settings->soundToggle->onClick.AddListener([settings] { settings->ToggleSound(); });
    settings->hintToggle->onClick.AddListener([settings] { settings->ToggleHint(); });

    if (rows.language) {
        SceneObject* r = Row(art, card, row++, "icon_globe", "settings.language");
        UIButton* b = Button(art, r, "settingsLanguageButton", Place::At({1.f, 0.5f}, kSwitch), "blue", "");
        Label(&b->object(), "", Place::Fill(Padding{20.f, 20.f, 10.f, 20.f}), "settings.languageName",
              Style(46.f, Color::White(), true, 5.f));
        // Goes through the panel at press time instead of copying onLanguage, which is still empty
        // here and is set by the scene after this function returns.
        b->onClick.AddListener([settings] { settings->Language(); });
    }
    if (rows.privacy) {
        SceneObject* r = Row(art, card, row++, "icon_shield", "settings.privacy");
        UIButton* b = Button(art, r, "settingsPrivacyButton", Place::At({1.f, 0.5f}, kSwitch), "purple", "");
        Label(&b->object(), "", Place::Fill(Padding{20.f, 20.f, 10.f, 20.f}), "settings.open",
              Style(50.f, Color::White(), true, 5.f));
        b->onClick.AddListener([settings] { settings->Privacy(); });
    }
    return settings;
}
