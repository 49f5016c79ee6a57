#include "game/save/SaveDataManager.h"

#include "engine/store/KeyValueStore.h"

namespace {

// Holds the sound switch of a manager whose scene has ended. Never attached to an object, so
// it must never reach for one: only the store and its own field. Never destroyed either, so a
// scene torn down during program exit can still hand its switch over.
SaveDataManager& Keeper() {
    static SaveDataManager* keeper = new SaveDataManager();
    return *keeper;
}

void DefaultInt(const char* key, int value) {
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, value);
}

}  // namespace

bool SaveDataManager::HasLiveInstance() { return instance && instance != &Keeper(); }

void SaveDataManager::Awake() {
    if (!HasLiveInstance()) instance = this;
    PrefsControl();
}

void SaveDataManager::OnDestroy() {
    if (instance != this) return;
    Keeper().theSound = theSound;
    instance = &Keeper();
}

void SaveDataManager::PrefsControl() {
    DefaultInt("Sound", 1);
    theSound = engine::Prefs::GetInt("Sound");

    if (!engine::Prefs::HasKey("Language")) engine::Prefs::SetString("Language", "En");

    if (!engine::Prefs::HasKey("npa")) {
        engine::Prefs::SetString("npa", "0");
        ++consentDefaultsSent;
        if (onConsentDefault) onConsentDefault(true);
    }

    for (const char* joker : {"Bomb", "Lollipop", "Firework", "Hint"}) DefaultInt(joker, 2);
    DefaultInt("Diamond", 0);
    DefaultInt("interstitialCount", 0);
}

void SaveDataManager::ChangeSound() {
    engine::Prefs::SetInt("Sound", theSound == 1 ? 0 : 1);
    theSound = engine::Prefs::GetInt("Sound");
}
