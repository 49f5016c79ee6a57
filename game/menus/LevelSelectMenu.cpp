/*
 * Sizes and fills a scrolling list of level buttons and opens it near the player's progress. Awake
 * writes missing keys and sets the content height; Start then fills the list and scrolls it. The
 * scroll position is worked out from `contentSize`, so Awake has to come first.
 */
#include "game/menus/LevelSelectMenu.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledItems.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/LevelSelectButton.h"
#include "game/menus/LoadingScreen.h"

// Integer division counts full rows only: 100 levels give 33 * 400 + 7500 = 20700.
float LevelSelectMenu::ContentSizeFor(int levels) { return float(levels / 3) * kRowHeight + kContentBase; }

// Starts from 1 and goes down one step for every three levels: `lastLevel` 29 with size 20700
// gives 1 - 10 * 450 / 20700, about 0.78. A size of 0 or less returns 1 and avoids the division.
float LevelSelectMenu::StartScrollFor(long long lastLevel, float size) {
    if (size <= 0.f) return 1.f;
    return 1.f + float((lastLevel + 1) / 3) * -kScrollStep / size;
}

void LevelSelectMenu::Awake() {
    if (!engine::Prefs::HasKey("currentLevel")) engine::Prefs::SetInt("currentLevel", 0);
    if (!engine::Prefs::HasKey("Lastlevel")) engine::Prefs::SetInt("Lastlevel", 0);
    contentSize = ContentSizeFor(levelCount);
    if (contentTransform) contentTransform->sizeDelta = {0.f, contentSize};
}

void LevelSelectMenu::Start() {
    if (!loadingScreen) loadingScreen = scene().FindObjectOfType<LoadingScreen>(true);
    if (levelButtons) {
        // Whatever depends on the index is set here, because an item can come back for another
        // level. The loading screen goes in before Setup, which would otherwise search the scene
        // for one.
        levelButtons->bind = [this](engine::SceneObject& item, int index) {
            item.SetName("levelButton" + std::to_string(index + 1));
            if (auto* button = item.GetComponent<LevelSelectButton>()) {
                button->worldLevelCount = levelCount;
                button->loadingScreen = loadingScreen;
                button->Setup(index);
            }
        };
        levelButtons->count = levelCount;
        // Comes after `bind` and `count`, which the list needs to make its buttons.
        levelButtons->Refresh(true);
    }
    // Progress saved beyond the world (or below 0) scrolls as far as the world's end (or start):
    // the rule alone would leave the list scrolled into the empty space past its last row.
    const long long lastLevel = std::clamp<long long>(engine::Prefs::GetInt("Lastlevel"), 0, levelCount);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(StartScrollFor(lastLevel, contentSize));
    started_ = true;
}

void LevelSelectMenu::GotoMainMenu() {
    if (loadingScreen && !loadingScreen->loading()) loadingScreen->GotoScene(mainMenu);
}

void LevelSelectMenu::DumpState(nlohmann::json& dump) const {
    nlohmann::json& map = dump["levelMap"];
    map["contentSize"] = contentSize;
    if (scrollRect) map["scroll"] = scrollRect->verticalNormalizedPosition();
    nlohmann::json levels = nlohmann::json::array();
    // Covers every level, in sight or not, but stays empty until Start has run.
    if (started_)
        for (int i = 0; i < levelCount; ++i) levels.push_back(LevelSelectButton::Describe(i));
    map["levels"] = levels;
    if (levelButtons) map["gridButtonsMade"] = levelButtons->pooled();
}
