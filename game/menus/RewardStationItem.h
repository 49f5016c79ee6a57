#pragma once
#include <array>

#include "engine/core/Object.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class LocalizedText;
class RewardsMenu;

// One station row of the rewards panel: the level it needs, what it grants, and its claim
// button. Locked (its level not completed yet), open, or collected for good.
class RewardStationItem : public engine::Component {
public:
    engine::UIText* textLevelNeeded = nullptr;
    engine::UIButton* claimButton = nullptr;
    engine::SceneObject* claimed = nullptr;
    int neededLevel = 0;
    int rewardDiamond = 0;
    int rewardHint = 0;
    int rewardBomb = 0;
    int rewardLollipop = 0;
    int rewardFirework = 0;
    bool isClaimed = false;
    int index = 0;
    RewardsMenu* rewardsMenu = nullptr;

    // Looks of the row (scene data): one slot per kind in the order diamond, dynamite, lollipop,
    // firework, hint, shown with its amount when the station grants it; a line saying what the
    // row waits for; the lock of a station not open yet.
    std::array<engine::SceneObject*, 5> kindSlots{};
    std::array<engine::UIText*, 5> kindTexts{};
    LocalizedText* statusText = nullptr;
    engine::SceneObject* lockMark = nullptr;

    void Start() override;
    // The row's looks from the saved data, before it first shows (for the state dump).
    void ShowSaved();
    void CheckAll();
    void Claim_Reward();
    engine::Routine GetRewards();

    bool claimedShown() const;
    bool interactable() const;

private:
    void ShowContents();
};
