#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/selfplay/Seen.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// The self-playing player's seat at the running game, and the only place that knows how the
// game is built: it reads what a player sees (the pieces in the cells, the tiles, the letters
// showing in their slots, the clock, the result, the jokers in hand) and gives the input a
// player gives (presses and releases through the engine's pointer path, text typed into the
// answer field, taps on the joker, start and shuffle buttons). Everything else in the
// self-play folder goes through here, so a change in the game's insides is mended here alone.
namespace selfplay {

class GameAdapter {
public:
    // Plays on `engine`'s current scene, one frame of `dt` seconds per Step.
    GameAdapter(engine::Engine& engine, float dt);
    // Frames run by someone else's loop: a scenario script's, whose frame budget, sounds and
    // log must stay whole. `halted` says when that loop runs no more frames.
    struct Frames {
        std::function<void()> step;
        std::function<bool()> halted;
    };
    GameAdapter(engine::Engine& engine, Frames frames);

    // Builds the game scene on `engine` for the saved "currentLevel" of `worldPath` (empty:
    // the shipped world), as the level map's button would.
    static void OpenGame(engine::Engine& engine, const std::string& worldPath);

    // In a window: each frame waits for its real time, so a person can follow.
    void PaceToRealTime(bool on) { realtime_ = on; }

    // One frame of the game.
    void Step();
    // Frames for `seconds` of the player's time (at least one): the unscaled clock, which runs
    // on under a pause.
    void Wait(float seconds);
    // No more frames will run (the script stopped, or the game was asked to quit).
    bool Halted() const;

    // --- what a player sees ---------------------------------------------------------------
    // The game scene is up with its board, hidden word and round.
    bool InGame() const;
    bool StartPanelShown() const;
    // A step of the first-level guide is up (a first-time player's level 1); the clock
    // stands still under it.
    bool GuideShown() const;
    // The board takes a swap or a joker tap now: the round runs and nothing is settling.
    bool TakesMoves() const;
    SeenBoard Board() const;
    SeenWord Word() const;
    // The words of the level's length in the player's language, each split into its letters
    // as the slots show them: the words a player of the language would think of.
    const std::vector<std::vector<std::string>>& Vocabulary();
    float TimeLeft() const;
    float TimeBudget() const;
    bool Won() const;   // the completed panel is up (the result is saved)
    bool Lost() const;  // the countdown ran out
    bool WordAccepted() const;
    // The window was closed (a watched play).
    bool QuitAsked() const;
    int Stars() const;
    float Score() const;
    int JokersInHand(Joker joker) const;
    bool JokerPicked() const;
    int LevelIndex() const;
    // Times the board has been shuffled so far (by itself when it ran out of moves, or by the
    // shuffle button); not counted when a script runs the frames (the log is the script's).
    int Shuffles() const { return shuffles_; }

    // --- what a player does ---------------------------------------------------------------
    void PressStart();
    void PressGuideNext();
    // A press on `from` and a release over `to`: a swap when they are side neighbours.
    void Drag(Cell2 from, Cell2 to);
    void Tap(Cell2 at);
    void PressJoker(Joker joker);
    void PressShuffle();
    // Taps the answer field, so that typing goes there.
    void FocusAnswer();
    // One letter from the keyboard (one frame).
    void TypeLetter(const std::string& letter);
    void PressSubmit();

private:
    // The game's controllers, found once per scene: looking them up every frame would cost
    // more than the frame itself.
    struct Parts;
    const Parts& Game() const;
    engine::Scene* Scene() const;
    void Click(const char* control);
    void PointerAt(bool down, Cell2 cell);

    engine::Engine& engine_;
    float dt_;
    Frames frames_;
    int shuffles_ = 0;
    bool realtime_ = false;
    double pacedUntil_ = -1.0;
    std::vector<std::vector<std::string>> vocabulary_;
    bool vocabularyRead_ = false;
    mutable std::shared_ptr<Parts> parts_;
};

}  // namespace selfplay
