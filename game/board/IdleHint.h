#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "game/data/Grid.h"

class Board;
class Gem;

// A player stuck for a few seconds sees one possible swap: its two gems lean towards each
// other until the next touch. The swap comes from the deadlock test's own patterns, and only
// one the board would take (no lock, no fixed stone) and that lines up three. Never while the
// board holds input (a swap settling, a cascade, the pause, a result, an ad), while a joker is
// picked or once the round is over. Switched on and off in the settings, saved under "IdleHint".
class IdleHint : public engine::Component {
public:
    Board* board = nullptr;       // the scene's board when not wired
    float delay = kDefaultDelay;  // seconds without a move before the hint shows

    static constexpr float kDefaultDelay = 5.f;
    static constexpr const char* kSavedKey = "IdleHint";
    static constexpr float kLean = 0.14f;       // how far each gem leans towards the other, in cells
    static constexpr float kLeanPeriod = 1.1f;  // one lean there and back
    static constexpr float kRetry = 1.f;        // a board with no move to show is looked at again this often

    // The settings switch. Off hides a hint that shows and keeps the next one away.
    void SetHintEnabled(bool on);
    bool hintEnabled() const { return on_; }
    // The saved switch (on when never set), for a settings panel that opens before any board.
    static bool SavedOn();

    bool shown() const { return shown_; }
    Cell from() const { return from_; }
    Cell to() const { return to_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& dump) const override;

private:
    bool BoardBusy() const;
    static bool PlayerTouched();
    void Show();
    void Hide();
    void Lean();

    bool on_ = true;
    float idle_ = 0.f;
    float phase_ = 0.f;
    bool shown_ = false;
    Cell from_{}, to_{};
    Gem* gemFrom_ = nullptr;  // compared against the grid, never followed unless still standing
    Gem* gemTo_ = nullptr;
};
