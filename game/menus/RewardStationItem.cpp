/*
 * Shows one reward station as locked, open or collected, and runs its claim. The state is worked
 * out from the saved station record and the last completed level, and CheckAll is the one place
 * that turns it into looks. A claim marks the row, takes the menu's shared claiming flag, pays
 * through RewardsMenu, and then plays one pop-up per granted kind in a routine. That routine
 * releases the flag at its end.
 */
#include "game/menus/RewardStationItem.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/menus/LocalizedText.h"
#include "game/menus/RewardsMenu.h"
#include "game/numbers/NumberConvert.h"
#include "game/sound/SfxManager.h"

namespace {
std::string StationKey(int index) { return "Station" + std::to_string(index); }
}  // namespace

void RewardStationItem::Start() {
    rewardsMenu = scene().FindObjectOfType<RewardsMenu>(true);
    if (textLevelNeeded) textLevelNeeded->text = std::to_string(neededLevel);
    // The record can only turn the flag on; nothing in this class sets it back to false.
    if (engine::Prefs::GetInt(StationKey(index)) == 1) isClaimed = true;
    ShowContents();
    CheckAll();
}

// Relies on index, neededLevel and the amounts being filled in already, as FillContent does before
// calling it.
void RewardStationItem::ShowSaved() {
    if (engine::Prefs::GetInt(StationKey(index)) == 1) isClaimed = true;
    ShowContents();
    CheckAll();
}

void RewardStationItem::ShowContents() {
    // This order must match kindSlots and kindTexts; it differs from the order in which the fields
    // are declared.
    const int amounts[5] = {rewardDiamond, rewardBomb, rewardLollipop, rewardFirework, rewardHint};
    for (size_t k = 0; k < 5; ++k) {
        if (kindSlots[k]) kindSlots[k]->SetActive(amounts[k] > 0);
        if (kindTexts[k]) kindTexts[k]->text = NumberConvert::FormatK(float(amounts[k]));
    }
}

void RewardStationItem::CheckAll() {
    if (engine::Prefs::GetInt(StationKey(index)) == 1) isClaimed = true;
    if (claimed) claimed->SetActive(isClaimed);
    // With neededLevel 10, a saved level of 9 leaves the row locked and 10 opens it, until the
    // station is collected.
    const bool open = engine::Prefs::GetInt("Lastlevel") >= neededLevel && !isClaimed;
    if (claimButton) {
        claimButton->interactable = open;
        claimButton->object().SetActive(!isClaimed);
    }
    if (lockMark) lockMark->SetActive(!open && !isClaimed);
    if (statusText) {
        if (isClaimed)
            statusText->SetKey("rewards.enjoy");
        else if (open)
            statusText->SetKey("rewards.ready");
        else
            statusText->SetKey("rewards.needLevel", {{"n", std::to_string(neededLevel)}});
    }
}

void RewardStationItem::Claim_Reward() {
    // The flag belongs to the menu, so a claim running in one row refuses clicks in all the
    // others.
    if (!rewardsMenu || rewardsMenu->isClaiming) return;
    if (isClaimed || !interactable()) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    // Set before CheckAll, which then hides the button and shows the collected mark without
    // waiting for the pop-ups.
    isClaimed = true;
    rewardsMenu->isClaiming = true;
    CheckAll();
    Station s;
    s.neededLevel = neededLevel;
    s.rewardDiamond = rewardDiamond;
    s.rewardBomb = rewardBomb;
    s.rewardLollipop = rewardLollipop;
    s.rewardFirework = rewardFirework;
    s.rewardHint = rewardHint;
    RewardsMenu::ClaimStation(index, s);
    StartRoutine(GetRewards());
}

engine::Routine RewardStationItem::GetRewards() {
    // Each granted kind holds its pop-up for 2 seconds after this pause, so a station with
    // diamonds and a hint takes about 4.2 seconds; kinds with a zero amount are skipped.
    co_await engine::WaitForSeconds{0.2f};
    RewardsMenu* menu = rewardsMenu;
    if (rewardDiamond > 0) {
        menu->ShowDiamond(rewardDiamond);
        co_await engine::WaitForSeconds{2.f};
        menu->All_Close();
    }
    if (rewardBomb > 0) {
        menu->ShowBomb(rewardBomb);
        co_await engine::WaitForSeconds{2.f};
        menu->All_Close();
    }
    if (rewardLollipop > 0) {
        menu->ShowLollipop(rewardLollipop);
        co_await engine::WaitForSeconds{2.f};
        menu->All_Close();
    }
    if (rewardFirework > 0) {
        menu->ShowFirework(rewardFirework);
        co_await engine::WaitForSeconds{2.f};
        menu->All_Close();
    }
    if (rewardHint > 0) {
        menu->ShowHint(rewardHint);
        co_await engine::WaitForSeconds{2.f};
        menu->All_Close();
    }
    menu->Reward_Done(index);
    menu->isClaiming = false;
}

bool RewardStationItem::claimedShown() const { return claimed && claimed->activeSelf() && isClaimed; }

// CheckAll must have run for this to be current, as it reads the button itself; a row without a
// button can never be claimed.
bool RewardStationItem::interactable() const {
    return claimButton && claimButton->interactable && claimButton->object().activeSelf();
}
