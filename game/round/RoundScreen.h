#pragma once

// What the round shows, and nothing of how: the HUD (UIManager) puts it on its panels. The round
// decides when a result is due and what it is; the screen decides where it goes.
class RoundScreen {
public:
    // The start panel and its sparkles go: the round is on.
    virtual void HideStartPanel() = 0;
    // Counts the round start for the interstitial ad (every fourth start shows one).
    virtual void CountRoundStart() = 0;
    // Every frame: seconds left on the clock.
    virtual void ShowTimeLeft(float seconds) = 0;
    // Once, when fewer than ten seconds are left.
    virtual void TimeLess() = 0;
    // The countdown reached zero on level `levelNumber` (1-based).
    virtual void ShowRoundOver(int levelNumber) = 0;
    // Extra time lets the round go on: the round-over panel goes.
    virtual void HideRoundOver() = 0;
    // The word was found on level `levelNumber` with this many stars (1 to 3).
    virtual void ShowRoundCompleted(int levelNumber, int stars) = 0;
    // Whether the completed panel's next button leads anywhere.
    virtual void SetNextLevelAllowed(bool allowed) = 0;
    // The completed panel's gliding counters, as they stand this frame.
    virtual void ShowResultCounters(float score, float diamonds) = 0;

protected:
    ~RoundScreen() = default;
};
