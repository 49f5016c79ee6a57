#pragma once
#include "game/data/Rewards.h"

namespace engine {
class Scene;
class SceneObject;
class UIButton;
}  // namespace engine
class ArtSet;
class RewardsMenu;

// The milestone rewards panel `rewardsPanel`: a card with the scrolling list of station rows
// (`claimButtonN` on station N, 0-based), the close button `rewardsCloseButton`, and the five
// pop-ups `diamondPanel`, `bombPanel`, `lollipopPanel`, `fireworkPanel`, `hintPanel` with their
// amount texts. Starts hidden; the main menu opens and closes it.
struct RewardsWidgets {
    engine::SceneObject* rewardsPanel = nullptr;
    RewardsMenu* rewardsMenu = nullptr;
    engine::UIButton* closeButton = nullptr;
};

RewardsWidgets BuildRewardsPanel(engine::Scene& scene, engine::SceneObject* canvas, const ArtSet& art, Rewards rewards);
