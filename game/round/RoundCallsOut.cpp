// The round's calls to the board, the round inventory and the sound player, each written once.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "game/board/Board.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/round/SfxManager.h"
#include "game/round/UIManager.h"

void RoundManager::FindControllers() {
    const engine::Scene& s = scene();
    if (!board) board = s.FindObjectOfType<Board>(true);
    if (!uiMan) uiMan = s.FindObjectOfType<UIManager>(true);
    if (!board) engine::Log::Error("RoundManager: the scene has no Board; the clock never runs");
    if (!uiMan) engine::Log::Warning("RoundManager: the scene has no UIManager; the round shows nothing");
}

// The board has read its level by now (its creation step comes first in the game scene).
void RoundManager::TakeTimeBudget() {
    float seconds = kFallbackRoundTime;
    const Level* level = board ? board->world.LevelAt(board->level) : nullptr;
    if (!level) {
        engine::Log::Warning("RoundManager: no level to take the time from; the round lasts " +
                             std::to_string(int(kFallbackRoundTime)) + " s");
    } else if (!std::isfinite(level->roundTime) || level->roundTime <= 0.f) {
        engine::Log::Warning("RoundManager: level " + std::to_string(board->level + 1) + " has a round time of " +
                             std::to_string(level->roundTime) + " s; it lasts " +
                             std::to_string(int(kFallbackRoundTime)) + " s instead");
    } else {
        seconds = level->roundTime;
    }
    roundTime = _firsTime = seconds;
}

int RoundManager::RoundDiamonds() const {
    if (board && board->playerManager) return board->playerManager->firstDiamond;
    if (auto* pm = scene().FindObjectOfType<PlayerManager>(true)) return pm->firstDiamond;
    return 0;
}

// Without a sound player the name still goes to the sound log, so a headless run hears it.
void RoundManager::PlaySound(Sound sound) {
    static constexpr const char* kNames[] = {"PlayLevelMain", "PlayGameStart", "PlayGameover", "PlayRoundOver"};
    SfxManager* sfx = SfxManager::instance;
    if (!sfx) {
        engine::SoundLog::Record(kNames[int(sound)]);
        return;
    }
    switch (sound) {
        case Sound::LevelMain: sfx->PlayLevelMain(); break;
        case Sound::GameStart: sfx->PlayGameStart(); break;
        case Sound::Gameover: sfx->PlayGameover(); break;
        case Sound::RoundOver: sfx->PlayRoundOver(); break;
    }
}

void RoundManager::CheckBoardForMoves() {
    if (board) board->ShuffleCheck();
}
