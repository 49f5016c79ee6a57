/*
 * Runs the settings panel: opening and closing it, and switching music, sound and the idle hint.
 * Each toggle goes through the live object that owns the setting if there is one, and otherwise
 * writes the saved key directly. `Refresh` then reads the settings back and redraws all three
 * switches, so the panel keeps no copy of their state.
 */
#include "game/scenes/SettingsPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIText.h"
#include "game/board/IdleHint.h"
#include "game/menus/LocalizedText.h"
#include "game/music/MusicPlayer.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/HudLooks.h"
#include "game/sound/SfxManager.h"

namespace {
void Click() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}
}  // namespace

// In a game the board's hint owns the switch and hears it at once; on the menus only the
// saved key is there to change.
void SetIdleHintSwitch(engine::Scene& scene, bool on) {
    if (auto* hint = scene.FindObjectOfType<IdleHint>(true)) return hint->SetHintEnabled(on);
    engine::Prefs::SetInt("IdleHint", on ? 1 : 0);
}

bool SettingsPanel::SoundOn() {
    if (SaveDataManager::instance) return SaveDataManager::instance->theSound != 0;
    // With no saved value the default of 1 counts as on.
    return engine::Prefs::GetInt("Sound", 1) != 0;
}

bool SettingsPanel::HintOn() { return IdleHint::SavedOn(); }

void SettingsPanel::Open() {
    if (!settingsPanel) return;
    Click();
    Refresh();
    // The stack gets `Close` as its callback, so closing through the stack also plays the sound
    // and calls `onClosed`.
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Push(*settingsPanel, {true, [this] { Close(); }});
    else
        settingsPanel->SetActive(true);
}

void SettingsPanel::Close() {
    // A second call finds the panel hidden and does nothing, so `onClosed` runs once for each
    // opening.
    if (!shown()) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Pop(*settingsPanel);
    else
        settingsPanel->SetActive(false);
    if (onClosed) onClosed();
}

bool SettingsPanel::shown() const { return settingsPanel && settingsPanel->activeSelf(); }

void SettingsPanel::ToggleMusic() {
    Click();
    // The scene's player starts or stops the loop at once; a scene without one keeps the key.
    if (auto* music = scene().FindObjectOfType<MusicPlayer>(true))
        music->Toggle();
    else
        engine::Prefs::SetInt("Music", MusicPlayer::SavedOn() ? 0 : 1);
    Refresh();
}

// The design's sound switch, through its keeper; the click after it is heard only when on.
void SettingsPanel::ToggleSound() {
    if (SaveDataManager::instance)
        SaveDataManager::instance->ChangeSound();
    else
        engine::Prefs::SetInt("Sound", SoundOn() ? 0 : 1);
    Click();
    Refresh();
}

void SettingsPanel::ToggleHint() {
    Click();
    // The new value is worked out from the saved one before anything is changed.
    SetIdleHintSwitch(scene(), !HintOn());
    Refresh();
}

void SettingsPanel::Language() {
    if (!onLanguage) return;
    Click();
    onLanguage();
    Refresh();
}

void SettingsPanel::Privacy() {
    if (onPrivacy) onPrivacy();
}

void SettingsPanel::Refresh() {
    ShowSwitch(musicState, musicSkin, MusicPlayer::SavedOn());
    ShowSwitch(soundState, soundSkin, SoundOn());
    ShowSwitch(hintState, hintSkin, HintOn());
}

void SettingsPanel::ShowSwitch(engine::UIText* state, ButtonSkin* skin, bool on) const {
    if (state) {
        if (auto* words = state->object().GetComponent<LocalizedText>())
            words->SetKey(on ? "settings.on" : "settings.off");
    }
    // Both the resting and the held picture change, or a press would show the old state. `Update`
    // is called directly so that the new picture appears at once. A missing label or skin is
    // simply passed over.
    if (skin) {
        skin->normal = on ? onPicture : offPicture;
        skin->pressed = on ? onPressed : offPressed;
        skin->Update();
    }
}

void SettingsPanel::DumpState(nlohmann::json& dump) const {
    dump["settings"] = {
        {"shown", shown()}, {"music", MusicPlayer::SavedOn()}, {"sound", SoundOn()}, {"hint", HintOn()}};
}
