#pragma once

namespace engine {
class SceneObject;
}
class ArtSet;
class SettingsPanel;

// Which rows a scene's settings panel carries beyond music, sound effects and the idle hint.
struct SettingsRows {
    bool language = false;  // the language switch (main menu)
    bool privacy = false;   // a button that opens the consent dialog (main menu)
};

// The settings panel `settingsPanel` under `canvas`, hidden: a card in the menus' looks with a
// ribbon title, `settingsCloseButton`, one row a switch (`musicToggle`, `soundToggle`,
// `hintToggle`, each a green "On" or red "Off" button) and, as asked, `settingsLanguageButton`
// and `settingsPrivacyButton`. Its controls are bound to the returned panel; the scene sets the
// panel's onLanguage and onPrivacy for the rows it asked for, and opens it from its own button.
SettingsPanel* BuildSettingsPanel(engine::SceneObject* canvas, const ArtSet& art, SettingsRows rows = {});
