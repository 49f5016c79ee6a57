#pragma once
#include "engine/core/Object.h"

// What the player holds during one level: the four joker counts, reloaded from the saved
// data and never written back from here, and the diamonds earned in the level so far. The
// HUD shows them (its joker labels are written when it starts).
class PlayerManager : public engine::Component {
public:
    int bombCount = 0;          // saved "Bomb": dynamite jokers
    int bombLollipopCount = 0;  // saved "Lollipop"
    int hintCount = 0;          // saved "Hint"
    int fireworkCount = 0;      // saved "Firework"
    int firstDiamond = 0;       // earned in this level, banked by the round at its end

    void Awake() override;
    void DumpState(nlohmann::json& dump) const override;

    // Reloads the four counts from the saved data (after a spend or a purchase).
    void JokerCounts();
    // A destroyed gem's diamonds; the count stops at INT_MAX.
    void EarnDiamonds(int amount);
    // After the extra time: what was earned before has been banked already.
    void ForgetBankedDiamonds() { firstDiamond = 0; }
};
