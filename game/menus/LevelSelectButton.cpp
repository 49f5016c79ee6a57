/*
 * Dresses one level button from the saved progress and starts its level when pressed. Setup can
 * run again on the same button with another index, so it hides the stars, lock and score before
 * showing what the new level has. LoadLevel relies on the `levelNo` and the interactable flag
 * Setup left behind. Describe works out its facts from the saved keys alone, without a button.
 */
#include "game/menus/LevelSelectButton.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/menus/LevelProgress.h"
#include "game/menus/LoadingScreen.h"

namespace {
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LevelSelectButton::Setup(int index) {
    levelNo = index;
    if (!loadingScreen) loadingScreen = scene().FindObjectOfType<LoadingScreen>(true);
    if (!engine::Prefs::HasKey("currentLevel")) engine::Prefs::SetInt("currentLevel", 0);
    if (textLevel) textLevel->text = std::to_string(levelNo + 1);
    Show(star1, false);
    Show(star2, false);
    Show(star3, false);
    Show(locked, false);
    Show(imageScore, false);
    if (!buttonPlay) buttonPlay = object().GetComponent<engine::UIButton>();
    if (!engine::Prefs::HasKey("Lastlevel")) engine::Prefs::SetInt("Lastlevel", 0);
    const LevelProgress progress = ReadLevelProgress(levelNo);
    // One picture stands for the whole count, so two stars show `star2` alone; with none, Show
    // gets a null and does nothing.
    Show(progress.stars == 3 ? star3 : progress.stars == 2 ? star2 : progress.stars == 1 ? star1 : nullptr, true);
    if (progress.hasScore) {
        Show(imageScore, true);
        if (textScore) textScore->text = std::to_string(progress.score);
    }
    const bool open = engine::Prefs::GetInt("Lastlevel") >= levelNo;
    Show(locked, !open);
    if (buttonPlay) buttonPlay->interactable = open;
    // With "Lastlevel" at 5, levels 0 to 4 get `donePicture`, 5 gets `openPicture` and 6 onwards
    // get `lockedPicture`.
    if (tile)
        tile->sprite = !open ? lockedPicture : engine::Prefs::GetInt("Lastlevel") > levelNo ? donePicture : openPicture;
}

void LevelSelectButton::LoadLevel() {
    // Tested apart from the lock, since a large "Lastlevel" also unlocks indexes past the world's
    // end. A `worldLevelCount` still at 0 blocks every level.
    if (levelNo < 0 || levelNo >= worldLevelCount) {
        engine::Log::Warning("level button " + std::to_string(levelNo + 1) + " is outside the world of " +
                             std::to_string(worldLevelCount) + " levels; nothing starts");
        return;
    }
    if (buttonPlay && !buttonPlay->interactable) return;
    // A second press must not change "currentLevel" while a load is already on its way.
    if (loadingScreen && loadingScreen->loading()) return;
    engine::Prefs::SetInt("currentLevel", levelNo);
    if (loadingScreen) loadingScreen->GotoScene("Game");
}

nlohmann::json LevelSelectButton::Describe(int levelIndex) {
    const LevelProgress p = ReadLevelProgress(levelIndex);
    const bool open = engine::Prefs::GetInt("Lastlevel") >= levelIndex;
    return {{"levelNo", levelIndex},
            {"text", std::to_string(levelIndex + 1)},
            {"locked", !open},
            {"interactable", open},
            {"star", p.stars},
            {"score", p.hasScore ? nlohmann::json(std::to_string(p.score)) : nlohmann::json(nullptr)}};
}
