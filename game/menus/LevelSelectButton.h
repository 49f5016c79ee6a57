#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class LoadingScreen;

// One level of the grid list: its number, the picture of its best star count, its lock and its
// best score. The list shows only the buttons in sight and hands a button another level as it
// scrolls; each hand-over sets the button up afresh from the saved data.
class LevelSelectButton : public engine::Component {
public:
    engine::SceneObject* star1 = nullptr;
    engine::SceneObject* star2 = nullptr;
    engine::SceneObject* star3 = nullptr;
    engine::SceneObject* locked = nullptr;
    engine::SceneObject* imageScore = nullptr;
    engine::UIButton* buttonPlay = nullptr;
    int levelNo = 0;
    engine::UIText* textLevel = nullptr;
    engine::UIText* textScore = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    // The world's length: a button never starts a level outside it, whatever the saved keys say.
    int worldLevelCount = 0;
    // Looks (scene data): the tile's picture for an open, a completed and a locked level.
    engine::UIImage* tile = nullptr;
    engine::SpritePtr openPicture, donePicture, lockedPicture;

    // The button's first-activation set-up for level `index` (0-based).
    void Setup(int index);
    // Saves "currentLevel" and loads the game behind the loading overlay.
    void LoadLevel();

    // What the button of a level shows, for the state dump.
    static nlohmann::json Describe(int levelIndex);
};
