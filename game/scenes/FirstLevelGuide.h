#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/Grid.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class Board;

// The first-level guide: the first time a player starts level 1, a few short steps point with
// a hand at a swap, at a word gem and the letter slots it opens, at the answer field and at the
// joker buttons, one line each. Done or skipped, it is saved ("GuideDone" = 1) and never comes
// back. It comes up once the round has started and the dealt gems stand in their cells (their
// drop counts on the clock as in every round). While a step shows, the clock stands still
// (time scale 0, as under the pause panel, given back as found) and the guide is a modal
// screen on the stack, so the round loses no second to reading and the board takes no swap
// behind it; the back key skips it.
class FirstLevelGuide : public engine::Component {
public:
    enum class Step : int { Swap = 0, WordGem = 1, Answer = 2, Jokers = 3 };
    static constexpr int kStepCount = 4;
    static constexpr const char* kSavedKey = "GuideDone";

    engine::SceneObject* guidePanel = nullptr;  // full screen, hidden between steps
    engine::SceneObject* bubble = nullptr;      // the card with the step's line and buttons
    engine::SceneObject* hand = nullptr;        // fingertip at its pivot
    engine::UIText* guideText = nullptr;
    engine::UIText* nextLabel = nullptr;  // "Next", and "Let's go!" on the last step
    engine::UIButton* guideNextButton = nullptr;
    engine::UIButton* guideSkipButton = nullptr;
    Board* board = nullptr;  // the scene's board when not wired
    int levelIndex = 0;      // the level the guide belongs to

    // Saved as done or skipped.
    static bool Done();

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    void Next();
    void Skip();
    bool showing() const { return step_.has_value(); }
    std::optional<Step> step() const { return step_; }

    // A swap that lines up three on this board of ordinary gems (the first found, bottom-left
    // first), for the swap step to point at; none on a board without one.
    struct Swap {
        Cell from, to;
    };
    static std::optional<Swap> FindSwap(const Board& board);

private:
    bool ShouldBegin();
    // The board takes moves and no gem moved since the last frames.
    bool BoardAtRest();
    void Begin();
    void ShowStep(Step step);
    void Finish();
    // Where the hand points now, in screen pixels, and whether it glides from `from` to `to`.
    bool Targets(engine::Vec2& from, engine::Vec2& to) const;
    void PlaceHand();

    std::optional<Step> step_;
    std::optional<Swap> swap_;
    float resumeScale_ = 1.f;
    double stepShownAt_ = 0.0;
    bool wasHeld_ = true;   // the board was not started at the last look
    bool started_ = false;  // the round has started in this scene
    std::vector<engine::Vec2> lastPositions_;
    int stillFrames_ = 0;
};
