#pragma once
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/data/GemType.h"
#include "game/data/Grid.h"

class Board;
class WordSlot;

// One piece on the board: glides to its cell, turns a press and release into a swap or a tap,
// and settles its swap.
class Gem : public engine::Component {
public:
    Cell posIndex{};
    Board* board = nullptr;
    int scoreDestroy = 1;
    engine::Vec2 _firstTouchPosition{}, _finalTouchPosition{};
    bool _mousePressed = false;
    float _swipeAngle = 0.f;
    Gem* _otherGem = nullptr;
    GemType type = GemType::choOne;
    bool isMatched = false;
    Cell previousPos{};
    engine::Template destroyEffect;
    int blastSize = 2;
    bool isDown = false;
    WordSlot* wordSlot = nullptr;
    engine::SceneObject* openedSlot = nullptr;
    bool isMarkedFireWorks = false;
    bool isWordGo = false;

    // A drag longer than this (world units, half a cell) is a swap; anything shorter a tap.
    static constexpr float kDragThreshold = 0.5f;
    // Settling a swap: the wait before the match test, and before input returns after an undo.
    static constexpr float kSwapWait = 0.5f;
    static constexpr float kUndoWait = 0.5f;
    // Delays before the letter shows: released in the bottom row, released by the hint.
    static constexpr float kBottomRowLetterDelay = 2.2f;
    static constexpr float kHintLetterDelay = 1.1f;
    static constexpr float kPressedScale = 1.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    void SetupGem(Cell pos, Board* theBoard);
    void MakeBigger();
    void MakeNormal();
    void CalculateAngle();
    void MovePieces();
    engine::Routine CheckMoveCo();
    void HintClicked();
    // Where the gem leans from its cell while the idle hint points at it (cells); it glides
    // there and back like to any cell. Zero: at rest in its cell.
    void SetNudge(engine::Vec2 offset) { nudge_ = offset; }
    engine::Vec2 nudge() const { return nudge_; }

    // May be pressed and swapped: not a fixed stone, nor a word gem that has opened its letter
    // (it has done its job and waits to be cleared).
    bool Swappable() const;
    // A word gem's letter has been opened, in the bottom row or by the hint; it opens once.
    bool LetterOpened() const { return letterOpened_; }

private:
    void Glide();
    void OpenLetterInBottomRow();
    void PollRelease();
    void TapWithJoker();
    void UndoSwap(Gem* other);
    bool OnBoard(const Gem* g) const;

    // Calls out to the hidden word, the jokers, the round and the sounds; each is written once,
    // at the bottom of Gem.cpp.
    void FindWordSlot();
    void SubscribeHint();
    void UnsubscribeHint();
    void CountWordGem();
    void OpenLetter(float seconds);
    bool RoundIsOver() const;
    bool HintSelected() const;
    void CancelJoker();
    static void PlayButtonClicked();
    static void PlayWordBreak();

    // How far the swap being settled has got, so a cut-short settle can be sent back.
    enum class Settle { none, beforeTest, tested };
    Settle settle_ = Settle::none;
    RoutineId settleRoutine_ = 0;
    bool letterOpened_ = false;
    engine::Vec2 nudge_{};
};
