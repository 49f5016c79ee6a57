#include "game/pieces/Gem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "game/board/Board.h"
#include "game/pieces/MatchFinder.h"

// The hidden word, the jokers, the round and the sounds are separate controllers; their calls
// are all at the bottom of this file, and a controller missing from the scene is skipped.
#include "game/pieces/JokerManager.h"
#include "game/sound/SfxManager.h"
#include "game/words/WordSlot.h"

using engine::Vec2;

void Gem::Awake() { FindWordSlot(); }

void Gem::Start() { SubscribeHint(); }

void Gem::OnDestroy() { UnsubscribeHint(); }

void Gem::SetupGem(Cell pos, Board* theBoard) {
    posIndex = pos;
    board = theBoard;
    if (type == GemType::word) {
        CountWordGem();
        if (pos.y == 0) isWordGo = true;
    }
}

void Gem::MakeBigger() { object().localScale = {kPressedScale, kPressedScale}; }

void Gem::MakeNormal() { object().localScale = {1.f, 1.f}; }

void Gem::Update() {
    Glide();
    if (type == GemType::word) OpenLetterInBottomRow();
    PollRelease();
}

// An exponential glide: a fixed share of the remaining way each frame, so a gem that has
// far to fall comes fast and settles softly. The grid already names the gem's cell: the
// board wrote it when it gave the gem that cell.
void Gem::Glide() {
    engine::SceneObject& o = object();
    o.depth = 0.f;
    const Vec2 p = o.position();
    const Vec2 t = Vec2{float(posIndex.x), float(posIndex.y)} + nudge_;
    if (Vec2::Distance(p, t) > 0.01f) {
        const float speed = board ? board->gemSpeed : 8.f;
        o.SetPosition(p + (t - p) * engine::Clamp01(speed * engine::Time::deltaTime));
    } else {
        o.SetPosition(t);
    }
}

// Row 0 counts as soon as the gem's cell is there, even mid-glide, so the letter starts
// opening while the player still sees the gem falling.
void Gem::OpenLetterInBottomRow() {
    if (posIndex.y != 0) {
        isDown = false;
        return;
    }
    // Once: a word gem that has opened its letter never opens another, wherever it goes.
    if (isDown || !isWordGo || letterOpened_) return;
    isDown = true;
    isWordGo = false;
    letterOpened_ = true;
    const auto& kids = object().children();
    if (kids.size() > 1) kids[1]->SetActive(false);  // closed look
    if (kids.size() > 2) kids[2]->SetActive(true);   // opened look
    OpenLetter(kBottomRowLetterDelay);
    isMatched = true;
}

void Gem::PollRelease() {
    if (!_mousePressed || !engine::Input::GetPointerUp()) return;
    _mousePressed = false;
    if (!board || board->currentState() != Board::BoardState::move || RoundIsOver()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Warning("Gem: no main camera to place the release; the press is dropped");
        MakeNormal();
        return;
    }
    _finalTouchPosition = cam->ScreenToWorld(engine::Input::PointerPosition());
    CalculateAngle();
}

void Gem::OnPointerDown(const engine::PointerEvent& e) {
    if (!board || board->currentState() != Board::BoardState::move || RoundIsOver()) return;
    if (!Swappable()) return;
    _firstTouchPosition = e.world;
    _mousePressed = true;
    MakeBigger();
}

void Gem::CalculateAngle() {
    const Vec2 d = _finalTouchPosition - _firstTouchPosition;
    _swipeAngle = std::atan2(d.y, d.x) * 180.f / 3.1415927f;
    if (Vec2::Distance(_firstTouchPosition, _finalTouchPosition) > kDragThreshold) {
        if (board && board->currentJokerState == Board::JokerState::active) CancelJoker();
        MovePieces();
        return;
    }
    MakeNormal();
    if (board && board->currentJokerState == Board::JokerState::active) TapWithJoker();
}

// A placing joker never lands on a special or word gem, and the hint only takes word gems;
// a tap anywhere else keeps the joker picked so the player can try again.
void Gem::TapWithJoker() {
    if (!HintSelected()) {
        const bool special =
            type == GemType::bomb || type == GemType::bombArt || type == GemType::bombFirework || type == GemType::word;
        if (special) return;
        PlayButtonClicked();
        board->DestroyAndPutBomb(posIndex);
        return;
    }
    // A word gem that has opened its letter has nothing left to give: the hint stays picked
    // and nothing is spent.
    if (type != GemType::word || letterOpened_) return;
    PlayWordBreak();
    letterOpened_ = true;
    OpenLetter(kHintLetterDelay);
    isMatched = true;
    CancelJoker();
    board->DestroyMatchedGemAtWord(posIndex);
}

namespace {
enum class Side { none, right, up, down, left };

// The four angle ranges in the order they are tried; a diagonal of exactly 45 degrees
// belongs to none of them.
Side SideOf(float a) {
    if (a > -45.f && a < 45.f) return Side::right;
    if (a > 45.f && a <= 135.f) return Side::up;
    if (a >= -135.f && a < -45.f) return Side::down;
    if (a > 135.f || a < -135.f) return Side::left;
    return Side::none;
}
}  // namespace

void Gem::MovePieces() {
    previousPos = posIndex;
    _otherGem = nullptr;
    if (!board) {
        MakeNormal();
        return;
    }
    const int x = posIndex.x, y = posIndex.y;
    // A drag off the edge ends the choice: it never tries the next direction.
    bool hasNeighbour = false;
    Cell n{};
    switch (SideOf(_swipeAngle)) {
        case Side::right:
            hasNeighbour = x < board->width - 1;
            n = {x + 1, y};
            break;
        case Side::up:
            hasNeighbour = y < board->height - 1;
            n = {x, y + 1};
            break;
        case Side::down:
            hasNeighbour = y > 0;
            n = {x, y - 1};
            break;
        case Side::left:
            hasNeighbour = x > 0;
            n = {x - 1, y};
            break;
        case Side::none: break;
    }
    if (hasNeighbour) _otherGem = board->SwapGems(this, n);
    if (_otherGem && posIndex != previousPos) {
        _otherGem->MakeBigger();
        settleRoutine_ = StartRoutine(CheckMoveCo());
        return;
    }
    MakeNormal();
}

// A gem that has left the grid since the swap is no longer ours to touch.
bool Gem::OnBoard(const Gem* g) const { return board && board->HoldsGem(g); }

void Gem::UndoSwap(Gem* other) {
    if (type == GemType::word) isWordGo = false;
    if (other->type == GemType::word) other->isWordGo = false;
    board->UndoSwap(this, other);
}

bool Gem::Swappable() const { return type != GemType::stoneSabit && !letterOpened_; }

// Hiding the board (a result puts it away) or taking the gem off stops this routine; a swap
// cut short before its match test is sent back, so the board never keeps a hold nobody will
// lift.
void Gem::OnDisable() {
    if (settle_ == Settle::none || !board || IsRoutineRunning(settleRoutine_)) return;
    if (settle_ == Settle::beforeTest && OnBoard(this) && OnBoard(_otherGem)) UndoSwap(_otherGem);
    settle_ = Settle::none;
    MakeNormal();
    if (OnBoard(_otherGem)) _otherGem->MakeNormal();
    board->RemoveHold(InputHold::Swap);
}

engine::Routine Gem::CheckMoveCo() {
    if (!board) co_return;
    board->AddHold(InputHold::Swap);
    settle_ = Settle::beforeTest;
    co_await engine::WaitForSeconds{kSwapWait};
    settle_ = Settle::tested;
    if (board->matchFind) {
        board->matchFind->FindAllMatches();
    } else {
        engine::Log::Error("Gem: the board has no match finder; the swap is undone");
    }
    Gem* other = OnBoard(_otherGem) ? _otherGem : nullptr;
    if (!other) {
        engine::Log::Warning("Gem: the swapped neighbour left the board before the swap settled");
        MakeNormal();
        if (isMatched) board->DestroyMatches();
        settle_ = Settle::none;
        board->RemoveHold(InputHold::Swap);
        co_return;
    }
    if (!isMatched && !other->isMatched) {
        UndoSwap(other);
        co_await engine::WaitForSeconds{kUndoWait};
        MakeNormal();
        if (OnBoard(other)) other->MakeNormal();
        settle_ = Settle::none;
        board->RemoveHold(InputHold::Swap);
        co_return;
    }
    if (type == GemType::word && posIndex.y == 0) isWordGo = true;
    if (other->type == GemType::word && other->posIndex.y == 0) other->isWordGo = true;
    MakeNormal();
    other->MakeNormal();
    // The cascade takes over the hold before the swap lets go, so input never opens between.
    board->DestroyMatches({posIndex, other->posIndex});
    settle_ = Settle::none;
    board->RemoveHold(InputHold::Swap);
}

void Gem::HintClicked() {
    if (type != GemType::word) return;
    if (auto* anim = object().GetComponentInChildren<engine::Animator>()) anim->Play("hintAnim");
}

// ---- calls out to the other scene controllers ----------------------------------------------

void Gem::FindWordSlot() { wordSlot = scene().FindObjectOfType<WordSlot>(); }

void Gem::SubscribeHint() {
    JokerManager::OnHintClicked.Subscribe(this, [this] { HintClicked(); });
}

void Gem::UnsubscribeHint() { JokerManager::OnHintClicked.Unsubscribe(this); }

void Gem::CountWordGem() {
    if (wordSlot) wordSlot->activeWordGemsCount += 1;
}

void Gem::OpenLetter(float seconds) {
    if (wordSlot) {
        wordSlot->OpenALetter(this, seconds);
        return;
    }
    (void)seconds;
    engine::Log::Warning("Gem: no hidden word in the scene; the word gem opens no letter");
}

// The round tells the board, not the gem: it holds the board with `Result` from the frame the
// countdown runs out until extra time lets play go on.
bool Gem::RoundIsOver() const { return board && board->HasHold(InputHold::Result); }

bool Gem::HintSelected() const {
    if (board && board->jokerManager)
        return board->jokerManager->currentJokerType == decltype(board->jokerManager->currentJokerType)::hint;
    return false;
}

void Gem::CancelJoker() {
    if (board && board->jokerManager) {
        board->jokerManager->SpawnJokerCancel();
        return;
    }
    // Without a joker manager nobody else can clear the selection.
    if (board) board->currentJokerState = Board::JokerState::passive;
}

void Gem::PlayButtonClicked() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}

void Gem::PlayWordBreak() {
    if (SfxManager::instance) SfxManager::instance->PlayWordBreak();
}
