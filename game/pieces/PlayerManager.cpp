/*
 * Loads the four joker counts through Wallet and adds up the diamonds earned in the level;
 * DumpState writes all five numbers under "player".
 */
#include "game/pieces/PlayerManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/save/Wallet.h"

void PlayerManager::Awake() {
    // Only Awake clears the diamonds here, so JokerCounts can run again mid-level without losing
    // them.
    firstDiamond = 0;
    JokerCounts();
}

void PlayerManager::JokerCounts() {
    bombCount = Wallet::Get(Wallet::Balance::Bomb);
    bombLollipopCount = Wallet::Get(Wallet::Balance::Lollipop);
    hintCount = Wallet::Get(Wallet::Balance::Hint);
    fireworkCount = Wallet::Get(Wallet::Balance::Firework);
}

void PlayerManager::EarnDiamonds(int amount) { firstDiamond = Wallet::Added(firstDiamond, amount); }

void PlayerManager::DumpState(nlohmann::json& dump) const {
    auto& p = dump["player"];
    p["bombCount"] = bombCount;
    p["bombLollipopCount"] = bombLollipopCount;
    p["hintCount"] = hintCount;
    p["fireworkCount"] = fireworkCount;
    p["firstDiamond"] = firstDiamond;
}
