#include "game/board/IdleHint.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

bool IdleHint::SavedOn() { return !engine::Prefs::HasKey(kSavedKey) || engine::Prefs::GetInt(kSavedKey) != 0; }

void IdleHint::SetHintEnabled(bool on) {
    on_ = on;
    engine::Prefs::SetInt(kSavedKey, on ? 1 : 0);
    if (!on) Hide();
    idle_ = 0.f;
}

void IdleHint::Awake() {
    if (!board) board = scene().FindObjectOfType<Board>(true);
    on_ = SavedOn();
}

// The round's end is seen through the board: a result holds it.
bool IdleHint::BoardBusy() const {
    if (!board || !board->object().activeInHierarchy()) return true;
    if (board->currentState() == BoardState::wait || board->CascadeRunning()) return true;
    if (board->currentJokerState == JokerState::active) return true;
    return engine::Time::timeScale <= 0.f;
}

// A press or a held pointer anywhere (a gem, a joker, a button) and typing are all the player
// at work: the hint goes and the wait starts again.
bool IdleHint::PlayerTouched() {
    return engine::Input::GetPointerDown() || engine::Input::GetPointer() || !engine::Input::TypedText().empty();
}

void IdleHint::Update() {
    if (!on_ || BoardBusy() || PlayerTouched()) {
        Hide();
        idle_ = 0.f;
        return;
    }
    idle_ += engine::Time::deltaTime;
    if (shown_) {
        // The gems it points at must still stand there, and the swap still be one.
        if (board->allGems.Get(from_) != gemFrom_ || board->allGems.Get(to_) != gemTo_ ||
            !board->SwapMatches(from_, to_)) {
            Hide();
        } else {
            Lean();
            return;
        }
    }
    if (idle_ >= delay) Show();
}

void IdleHint::Show() {
    for (const Board::PossibleMove& m : board->PossibleMoves()) {
        if (!board->SwapMatches(m.from, m.to)) continue;
        shown_ = true;
        from_ = m.from;
        to_ = m.to;
        gemFrom_ = board->allGems.Get(from_);
        gemTo_ = board->allGems.Get(to_);
        phase_ = 0.f;
        Lean();
        return;
    }
    idle_ = delay - kRetry;  // nothing to show now; a cascade or a shuffle may change that
}

void IdleHint::Lean() {
    phase_ += engine::Time::deltaTime;
    const float s = std::sin(kPi * phase_ / kLeanPeriod);
    const float lean = kLean * s * s;
    const engine::Vec2 toward{float(to_.x - from_.x), float(to_.y - from_.y)};
    gemFrom_->SetNudge(toward * lean);
    gemTo_->SetNudge(toward * -lean);
}

void IdleHint::Hide() {
    if (!shown_) return;
    shown_ = false;
    // A gem that has left the board since is not touched; one that moved on keeps no lean.
    for (Gem* g : {gemFrom_, gemTo_})
        if (board && board->HoldsGem(g)) g->SetNudge({});
    gemFrom_ = gemTo_ = nullptr;
}

void IdleHint::OnDisable() { Hide(); }

void IdleHint::DumpState(nlohmann::json& dump) const {
    auto cell = [this](Cell c) { return shown_ ? nlohmann::json::array({c.x, c.y}) : nlohmann::json(nullptr); };
    dump["hint"] = {{"shown", shown_}, {"from", cell(from_)}, {"to", cell(to_)}, {"on", on_}};
}
