/*
 * Keeps the picked joker consistent in three places: `currentJokerType`, the board's joker state
 * and the button sizes. The four button calls go through Select, which clears the old choice
 * before setting a new one, and SpawnJokerCancel is the common way back to nothing picked. Whether
 * a joker can be picked depends on OwnedCount, which reads the round's counts or the saved ones.
 * Picking never lowers a count here.
 */
#include "game/pieces/JokerManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/pieces/PlayerManager.h"
#include "game/save/Wallet.h"

using JokerType = JokerManager::JokerType;

void JokerManager::Awake() { FindControllers(); }

void JokerManager::DumpState(nlohmann::json& dump) const {
    dump["jokers"]["currentJokerType"] = std::string(JokerTypeName(currentJokerType));
}

void JokerManager::SpawnDinamit() { Select(JokerType::dinamit); }
void JokerManager::SpawnFirework() { Select(JokerType::firework); }
void JokerManager::SpawnLollipop() { Select(JokerType::lollipop); }
void JokerManager::SpawnHand() { Select(JokerType::hint); }

// Pressing the picked joker again, or a joker the player has none of, leaves nothing picked:
// the press still clears whatever was picked before, so the board never waits on a joker
// that cannot be placed.
void JokerManager::Select(JokerType joker) {
    // Both tests must run before the cancel, which resets `currentJokerType` to free; afterwards a
    // second press of the same button would look like a new pick.
    if (currentJokerType == joker || OwnedCount(joker) <= 0) {
        SpawnJokerCancel();
        return;
    }
    // Clearing first shrinks the previous button: going from dinamit to hint puts all four at 1,
    // then only the hand button at 1.25.
    SpawnJokerCancel();
    currentJokerType = joker;
    SetBoardJokerState(true);
    ShowButtonScale(ButtonOf(joker), kSelectedScale);
    // Raised last, so listeners already find the hint picked and the board's joker state active.
    if (joker == JokerType::hint && OnHintClicked.HasSubscribers()) OnHintClicked.Raise();
}

// Repeating this is harmless, since it sets the same values each time; the gem also calls it after
// a hint is used or a drag begins.
void JokerManager::SpawnJokerCancel() {
    currentJokerType = JokerType::free;
    SetBoardJokerState(false);
    for (engine::SceneObject* button : {objDinamit, objHand, objFirework, objLollipop}) ShowButtonScale(button, 1.f);
}

int JokerManager::OwnedCount(JokerType joker) const {
    // The round's count wins even when it is 0; the saved balance is read only without a
    // PlayerManager.
    if (playerManager) return CountIn(*playerManager, joker);
    switch (joker) {
        case JokerType::dinamit: return Wallet::Get(Wallet::Balance::Bomb);
        case JokerType::firework: return Wallet::Get(Wallet::Balance::Firework);
        case JokerType::hint: return Wallet::Get(Wallet::Balance::Hint);
        case JokerType::lollipop: return Wallet::Get(Wallet::Balance::Lollipop);
        case JokerType::free: break;
    }
    // Free is never owned, so Select would treat it as a cancel.
    return 0;
}

std::string_view JokerManager::SavedKey(JokerType joker) {
    switch (joker) {
        case JokerType::dinamit: return "Bomb";
        case JokerType::firework: return "Firework";
        case JokerType::hint: return "Hint";
        case JokerType::lollipop: return "Lollipop";
        case JokerType::free: break;
    }
    return {};
}

std::string_view JokerManager::JokerTypeName(JokerType joker) {
    switch (joker) {
        case JokerType::dinamit: return "dinamit";
        case JokerType::firework: return "firework";
        case JokerType::hint: return "hint";
        case JokerType::lollipop: return "lollipop";
        case JokerType::free: return "free";
    }
    return "free";
}

engine::SceneObject* JokerManager::ButtonOf(JokerType joker) const {
    switch (joker) {
        case JokerType::dinamit: return objDinamit;
        case JokerType::firework: return objFirework;
        case JokerType::hint: return objHand;
        case JokerType::lollipop: return objLollipop;
        case JokerType::free: break;
    }
    return nullptr;
}

// A button not wired in the scene is skipped, so selection works without it.
void JokerManager::ShowButtonScale(engine::SceneObject* button, float scale) {
    if (button) button->localScale = {scale, scale};
}

// ---- calls out to the board and the round inventory ----------------------------------------

void JokerManager::FindControllers() {
    // Only empty pointers are looked up; one already wired in the scene is kept.
    if (!playerManager) playerManager = scene().FindObjectOfType<PlayerManager>(true);
    if (!board) board = scene().FindObjectOfType<Board>(true);
    if (!board) engine::Log::Warning("JokerManager: no board in the scene; a picked joker cannot reach it");
}

// Without a board the pick still changes here and on the buttons, but no joker state is passed on.
void JokerManager::SetBoardJokerState(bool active) {
    if (board) board->currentJokerState = active ? Board::JokerState::active : Board::JokerState::passive;
}

// Must cover the same jokers as the saved-balance switch in OwnedCount, or a joker's availability
// would depend on whether the scene has a PlayerManager.
int JokerManager::CountIn(const PlayerManager& round, JokerType joker) {
    switch (joker) {
        case JokerType::dinamit: return round.bombCount;
        case JokerType::firework: return round.fireworkCount;
        case JokerType::hint: return round.hintCount;
        case JokerType::lollipop: return round.bombLollipopCount;
        case JokerType::free: break;
    }
    return 0;
}
