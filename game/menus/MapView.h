#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {
class RecycledItems;
class ScrollView;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class LoadingScreen;

// What one map button shows; the map decides it once at start from the saved data.
struct MapButtonState {
    int n = 0;  // level number, 1-based
    bool active = false;
    bool passed = false;
    bool interactable = false;
    int stars = 0;  // shown: 0 unless passed
    bool hasScore = false;
    int score = 0;
};

// One node of the map's path: the level's number, its left, middle and right stars, its lock,
// its score, and the marker of the level to play next.
class MapButton : public engine::Component {
public:
    engine::UIButton* button = nullptr;
    engine::UIImage* node = nullptr;
    engine::SpritePtr passedPicture, activePicture, lockedPicture;
    engine::SceneObject* leftStar = nullptr;
    engine::SceneObject* middleStar = nullptr;
    engine::SceneObject* rightStar = nullptr;
    engine::SceneObject* lockImage = nullptr;
    engine::UIText* numberText = nullptr;
    engine::SceneObject* scoreFrame = nullptr;
    engine::UIText* scoreText = nullptr;
    engine::SceneObject* activeMark = nullptr;

    void Show(const MapButtonState& state);
};

// The map view of the level map: one button per level along a winding path, the one to play
// next marked and scrolled into view. Only the stretch of path in sight exists as objects.
class MapView : public engine::Component {
public:
    engine::RecycledItems* mapButtons = nullptr;  // makes and places the nodes (scene data)
    int levelCount = 0;                           // the world's length: one map button per level
    int topPassedLevel = 0;
    LoadingScreen* loadingScreen = nullptr;
    int activeButton = 0;  // n of the active button, 0 before the map starts
    bool scrollToActive = true;

    std::vector<MapButtonState> buttons;

    void Start() override;
    // A map button's click, level number n.
    void OnMapButton(int n);

    // The rule of one button, for a clamped top passed level and the saved "Lastlevel".
    static MapButtonState StateOf(int n, int clampedTop, long long lastLevel);

    void DumpState(nlohmann::json& dump) const override;
};
