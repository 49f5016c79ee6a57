#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/Rewards.h"

namespace engine {
class UIText;
}
class RewardStationItem;

// The milestone rewards panel: one row per station, and the five pop-ups a claim shows.
// Only one claim runs at a time. A claim is recorded and paid the moment it is clicked (see
// ClaimStation), so the pop-ups are only a show: closing the panel or the game during them
// loses nothing and pays nothing twice.
class RewardsMenu : public engine::Component {
public:
    Rewards rewards;
    engine::Template rewardsTemplate;                 // one row; carries a RewardStationItem
    engine::SceneObject* contentTransform = nullptr;  // parent of the rows
    engine::SceneObject* diamondPanel = nullptr;
    engine::SceneObject* bombPanel = nullptr;
    engine::SceneObject* lollipopPanel = nullptr;
    engine::SceneObject* fireworkPanel = nullptr;
    engine::SceneObject* hintPanel = nullptr;
    engine::UIText* diamondText = nullptr;
    engine::UIText* bombText = nullptr;
    engine::UIText* lollipopText = nullptr;
    engine::UIText* fireworkText = nullptr;
    engine::UIText* hintText = nullptr;
    bool isClaiming = false;
    // What the back key does while a pop-up is up: the same as over the list (close the panel).
    std::function<void()> onBack;

    std::vector<RewardStationItem*> rows;

    void Awake() override { FillContent(); }
    // A claim cut short by closing the panel has nothing left to pay: the next one may start.
    void OnDisable() override;

    void FillContent();
    void All_Close();
    void ShowDiamond(int value);
    void ShowBomb(int value);
    void ShowLollipop(int value);
    void ShowFirework(int value);
    void ShowHint(int value);
    void Reward_Done(int index);

    // Records station `index` as collected and adds its amounts to the saved balances.
    static void ClaimStation(int index, const Station& station);

    void DumpState(nlohmann::json& dump) const override;

private:
    void ShowPopup(engine::SceneObject* panel, engine::UIText* text, int value, void (*sound)());
};
