#pragma once
// The round's clock and flags are RoundManager's alone. Tests that would otherwise play a
// minute to reach a time-out set them here instead; header-only.
#include "game/round/RoundManager.h"

struct RoundManagerTestAccess {
    static void SetTimeLeft(RoundManager& round, float seconds) { round.f_.roundTime = seconds; }
    static void SetGameOver(RoundManager& round, bool over) { round.f_.isGameOver = over; }
    static void ClearEndingLevel(RoundManager& round) { round.f_.isEndingLevel = false; }
};
