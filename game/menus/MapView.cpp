/*
 * Turns the saved progress into one state record per level, draws those records on recycled
 * buttons and starts the level that is clicked. Start computes the records once, then hands the
 * list a bind callback that paints whichever item comes into view and wires its click. Clicks
 * return to OnMapButton, which checks the stored record, saves the chosen level and asks the
 * loading screen for the game scene. Level numbers are 1-based on the map and 0-based in the saved
 * data.
 */
#include "game/menus/MapView.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RecycledItems.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/menus/LevelProgress.h"
#include "game/menus/LoadingScreen.h"
#include "game/sound/SfxManager.h"

namespace {
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// Stars fill middle, left, right: 1 lights the middle one, 2 adds the left, and exactly 3 adds the
// right.
void MapButton::Show(const MapButtonState& s) {
    ::Show(middleStar, s.stars >= 1);
    ::Show(leftStar, s.stars >= 2);
    ::Show(rightStar, s.stars == 3);
    ::Show(scoreFrame, s.hasScore);
    if (scoreText) scoreText->text = s.hasScore ? std::to_string(s.score) : std::string();
    if (button) button->interactable = s.interactable;
    ::Show(lockImage, !s.interactable);
    ::Show(activeMark, s.active);
    if (numberText) {
        numberText->text = std::to_string(s.n);
        numberText->object().SetActive(s.interactable);  // a locked node shows its lock instead
    }
    // Active is tested before passed, so a button that is both shows the active picture.
    if (node) node->sprite = s.active ? activePicture : s.passed ? passedPicture : lockedPicture;
}

// The design's rule makes a button passed only while the top passed level (clamped to the map)
// is at least its number, so with every level done the last one would never show its stars:
// passed is read from the saved progress itself, the clamp only picks the active button.
MapButtonState MapView::StateOf(int n, int clampedTop, long long lastLevel) {
    MapButtonState s;
    s.n = n;
    // With 10 levels and a saved 4, buttons 1 to 4 are passed and 5 is active. With a saved 10 the
    // clamped top is 9, so button 10 is both active and passed.
    s.active = n == clampedTop + 1;
    s.passed = lastLevel >= n;
    const LevelProgress p = ReadLevelProgress(n - 1);
    s.stars = s.passed ? p.stars : 0;
    s.hasScore = p.hasScore;
    s.score = p.score;
    s.interactable = s.active || s.passed;
    return s;
}

void MapView::Start() {
    if (!loadingScreen) loadingScreen = scene().FindObjectOfType<LoadingScreen>(true);
    const long long lastLevel = engine::Prefs::GetInt("Lastlevel");
    // The inner max keeps the upper bound at 0 or more for an empty map, since std::clamp needs
    // low <= high.
    topPassedLevel = int(std::clamp<long long>(lastLevel, 0, std::max(levelCount - 1, 0)));
    buttons.clear();
    activeButton = 0;
    for (int i = 0; i < levelCount; ++i) {
        buttons.push_back(StateOf(i + 1, topPassedLevel, lastLevel));
        if (buttons.back().active) activeButton = i + 1;
    }
    // The records are complete before this return, so clicks and the state dump work without a
    // list.
    if (!mapButtons) return;
    mapButtons->bind = [this](engine::SceneObject& item, int index) {
        item.SetName("mapButton" + std::to_string(index + 1));
        auto* b = item.GetComponent<MapButton>();
        if (!b || index < 0 || index >= int(buttons.size())) return;
        b->Show(buttons[size_t(index)]);
        if (b->button) {
            // An item is bound again for other levels as it is recycled; a listener left from
            // before would also start its old level.
            b->button->onClick.RemoveAllListeners();
            const int n = index + 1;
            b->button->onClick.AddListener([this, n] { OnMapButton(n); });
        }
    };
    mapButtons->count = levelCount;
    mapButtons->Refresh(true);
    if (scrollToActive && activeButton > 0) mapButtons->ScrollTo(activeButton - 1);
}

void MapView::OnMapButton(int n) {
    // The range test comes first, so the index is checked before the record is read.
    if (n < 1 || n > levelCount || !buttons[size_t(n - 1)].interactable) {
        engine::Log::Warning("map button " + std::to_string(n) + " cannot start: the world has " +
                             std::to_string(levelCount) + " levels");
        return;
    }
    if (loadingScreen && loadingScreen->loading()) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    engine::Log::Info("load scene : " + std::to_string(n));
    // Stored 0-based, before the scene change: button 5 saves 4.
    engine::Prefs::SetInt("currentLevel", n - 1);
    if (loadingScreen) loadingScreen->GotoScene("Game");
}

void MapView::DumpState(nlohmann::json& dump) const {
    if (buttons.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const MapButtonState& s : buttons)
        list.push_back({{"n", s.n},
                        {"active", s.active},
                        {"passed", s.passed},
                        {"interactable", s.interactable},
                        {"locked", !s.interactable},
                        {"stars", s.stars},
                        {"score", s.hasScore ? nlohmann::json(std::to_string(s.score)) : nlohmann::json(nullptr)}});
    nlohmann::json& map = dump["levelMap"];
    map["map"] = list;
    map["activeButton"] = activeButton;
    if (mapButtons) {
        map["mapButtonsMade"] = mapButtons->pooled();
        if (mapButtons->scroll) map["mapScroll"] = mapButtons->scroll->verticalNormalizedPosition();
    }
}
