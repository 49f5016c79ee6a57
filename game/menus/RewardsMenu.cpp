/*
 * Builds the list of reward stations, pays a claimed one and shows its amounts in pop-ups. Awake
 * makes one row per station from the template, and each row then reads its own saved state. A
 * click in a row comes back here twice: first to ClaimStation, which saves the payment, then to
 * the pop-up methods, which the row's routine calls in turn. The claiming flag is shared by all
 * rows, and closing the panel clears it.
 */
#include "game/menus/RewardsMenu.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/menus/RewardStationItem.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"

namespace {

// These wrappers are plain functions so that ShowPopup can take one as a function pointer, and
// they stay silent when there is no sound manager.
void PlayGameStart() {
    if (SfxManager::instance) SfxManager::instance->PlayGameStart();
}
void PlayExplode() {
    if (SfxManager::instance) SfxManager::instance->PlayExplode();
}
void PlayLollipopBreak() {
    if (SfxManager::instance) SfxManager::instance->PlayLollipopBreak();
}
void PlayGemBreakThree() {
    if (SfxManager::instance) SfxManager::instance->PlayGemBreakThree();
}
void PlayWordBreak() {
    if (SfxManager::instance) SfxManager::instance->PlayWordBreak();
}

}  // namespace

void RewardsMenu::FillContent() {
    rows.clear();
    if (!rewardsTemplate) return;
    for (size_t i = 0; i < rewards.stations.size(); ++i) {
        const Station& s = rewards.stations[i];
        engine::SceneObject* copy = scene().Instantiate(rewardsTemplate, object().position(), contentTransform);
        // The copy's rotation and scale are reset, so a row looks the same whatever the template
        // or its parent brought along.
        copy->rotation = 0.f;
        copy->localScale = {1.f, 1.f};
        auto* row = copy->GetComponent<RewardStationItem>();
        if (!row) continue;
        row->neededLevel = s.neededLevel;
        row->rewardDiamond = s.rewardDiamond;
        row->rewardBomb = s.rewardBomb;
        row->rewardLollipop = s.rewardLollipop;
        row->rewardFirework = s.rewardFirework;
        row->rewardHint = s.rewardHint;
        // The index is the place in the stations list, not in rows: a copy without the component
        // is skipped above, yet later stations keep their numbers and so their saved records.
        row->index = int(i);
        if (row->claimButton) row->claimButton->object().SetName("claimButton" + std::to_string(i));
        // Must follow the assignments above, since it reads the index for the saved record and the
        // amounts for the slots.
        row->ShowSaved();
        rows.push_back(row);
    }
}

// Closes all five without checking which is open, so Pop is also called for panels that were not
// pushed.
void RewardsMenu::All_Close() {
    auto* stack = engine::ScreenStack::Of(scene());
    for (engine::SceneObject* panel : {diamondPanel, bombPanel, lollipopPanel, fireworkPanel, hintPanel}) {
        if (!panel) continue;
        if (stack)
            stack->Pop(*panel);
        else
            panel->SetActive(false);
    }
}

void RewardsMenu::ShowPopup(engine::SceneObject* panel, engine::UIText* text, int value, void (*sound)()) {
    // Closing the others first keeps one pop-up at a time, even if the previous one is still up.
    All_Close();
    // Called unchecked, so a sound function must always be passed; the panel and the text may be
    // null.
    sound();
    if (panel) {
        // Not modal: the list stays scrollable and the panel closable under a pop-up.
        if (auto* stack = engine::ScreenStack::Of(scene()))
            stack->Push(*panel, {false, onBack});
        else
            panel->SetActive(true);
    }
    if (text) text->text = std::to_string(value);
    // The amount was saved with the claim itself (ClaimStation), not here.
}

void RewardsMenu::ShowDiamond(int value) { ShowPopup(diamondPanel, diamondText, value, PlayGameStart); }
void RewardsMenu::ShowBomb(int value) { ShowPopup(bombPanel, bombText, value, PlayExplode); }
void RewardsMenu::ShowLollipop(int value) { ShowPopup(lollipopPanel, lollipopText, value, PlayLollipopBreak); }
void RewardsMenu::ShowFirework(int value) { ShowPopup(fireworkPanel, fireworkText, value, PlayGemBreakThree); }
void RewardsMenu::ShowHint(int value) { ShowPopup(hintPanel, hintText, value, PlayWordBreak); }

void RewardsMenu::Reward_Done(int index) {
    // Only the list entry needs the range check; the saved record below is written for whatever
    // index is given. Station 2 writes "Station2", with the value 1 that CheckAll compares
    // against.
    if (index >= 0 && index < int(rewards.stations.size())) rewards.stations[size_t(index)].isClaimed = true;
    engine::Prefs::SetInt("Station" + std::to_string(index), 1);
}

// A claim must pay exactly once even if the game dies at any moment: the wallet writes the
// station's record and its amounts in one store transaction, before the first pop-up, so a
// game killed during the pop-ups keeps everything and the next visit shows the station
// collected. The amounts stop at INT_MAX; a negative one in the file grants nothing.
void RewardsMenu::ClaimStation(int index, const Station& s) {
    using B = Wallet::Balance;
    auto granted = [](int amount) { return amount > 0 ? amount : 0; };
    // The key must be spelled as StationKey builds it in the row's code, or a paid station would
    // still look open.
    Wallet::Claim("Station" + std::to_string(index), {{B::Diamond, granted(s.rewardDiamond)},
                                                      {B::Bomb, granted(s.rewardBomb)},
                                                      {B::Lollipop, granted(s.rewardLollipop)},
                                                      {B::Firework, granted(s.rewardFirework)},
                                                      {B::Hint, granted(s.rewardHint)}});
}

void RewardsMenu::OnDisable() {
    // Without a running claim there is no flag to clear and no pop-up to take down.
    if (!isClaiming) return;
    // A routine cut short never reaches its own reset, and a flag left on would make Claim_Reward
    // refuse every row from then on.
    isClaiming = false;
    All_Close();
}

void RewardsMenu::DumpState(nlohmann::json& dump) const {
    nlohmann::json list = nlohmann::json::array();
    // Next to the logical isClaimed, the dump holds what the row's objects really show, so a
    // mismatch between the two can be seen.
    for (const RewardStationItem* row : rows)
        list.push_back({{"index", row->index},
                        {"neededLevel", row->neededLevel},
                        {"isClaimed", row->isClaimed},
                        {"claimedShown", row->claimedShown()},
                        {"interactable", row->interactable()}});
    dump["rewards"] = {{"isClaiming", isClaiming}, {"stations", list}};
}
