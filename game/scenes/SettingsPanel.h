#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class ButtonSkin;

// The settings panel's switches: music, sound effects, the idle hint, and on the main menu the
// language and the privacy choices. Each switch belongs to its own keeper, which this panel
// asks and tells: the music to MusicPlayer ("Music"), the sound effects to the save manager's
// sound operation ("Sound"), the idle hint to the board's hint ("IdleHint"). The panel goes on
// the scene's screen stack, so the back key closes it.
class SettingsPanel : public engine::Component {
public:
    engine::SceneObject* settingsPanel = nullptr;
    engine::UIButton* musicToggle = nullptr;
    engine::UIButton* soundToggle = nullptr;
    engine::UIButton* hintToggle = nullptr;
    // On/Off words of the three switches, and their pictures (green on, red off).
    engine::UIText* musicState = nullptr;
    engine::UIText* soundState = nullptr;
    engine::UIText* hintState = nullptr;
    ButtonSkin* musicSkin = nullptr;
    ButtonSkin* soundSkin = nullptr;
    ButtonSkin* hintSkin = nullptr;
    engine::SpritePtr onPicture, onPressed, offPicture, offPressed;

    // Set where the scene offers them (the main menu): the language switch and the consent dialog.
    std::function<void()> onLanguage;
    std::function<void()> onPrivacy;
    // Told after the panel closes, so that a panel under it can redraw what a switch changed.
    std::function<void()> onClosed;

    void Open();
    void Close();
    bool shown() const;

    void ToggleMusic();
    void ToggleSound();
    void ToggleHint();
    void Language();
    void Privacy();

    // The saved switches as the game reads them (on unless saved 0).
    static bool SoundOn();
    static bool HintOn();

    void Start() override { Refresh(); }
    void DumpState(nlohmann::json& dump) const override;

private:
    void Refresh();
    void ShowSwitch(engine::UIText* state, ButtonSkin* skin, bool on) const;
};

// The one place the settings change the idle hint: the scene's IdleHint when it has one (it
// saves the key itself), else the saved key alone, for the next board to read.
void SetIdleHintSwitch(engine::Scene& scene, bool on);
