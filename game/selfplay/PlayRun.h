#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/selfplay/SelfPlayer.h"

// One level played through by the self-playing player on the real game: a fresh save, the
// game scene, the start button, moves, guesses and jokers until the level is completed or
// the clock runs out.
namespace selfplay {

inline constexpr float kSelfPlayFrame = 1.f / 30.f;

struct PlayRequest {
    std::string worldPath;         // a world file; empty plays the shipped world
    int level = 0;                 // 0-based, as saved
    std::string language = "Eng";  // the saved "Language": "Tr" plays the Turkish words
    PlayerSettings player;         // player.seed seeds the game's draws as well
    // Game seconds per frame: a thirtieth plays the same game as a sixtieth (the game times
    // everything in seconds) at half the cost.
    float dt = kSelfPlayFrame;
    // In a window at real speed, with the game's pictures and sounds, for a person to watch;
    // otherwise headless and as fast as the machine goes.
    bool watch = false;
    // A line on stderr before every move: the clock, the letters, the word gems' cells.
    bool trace = false;
};

struct PlayResult {
    int level = 0;
    uint64_t seed = 0;
    bool won = false;
    bool stalled = false;  // neither won nor lost long after the clock should have run out
    float budget = 0.f;    // the level's time
    float timeUsed = 0.f;  // clock seconds used (the whole budget when lost)
    int stars = 0;         // 0 when lost
    float score = 0.f;
    int moves = 0;  // swaps made
    int shuffles = 0;
    int wordLength = 0;
    int lettersOpen = 0;   // letters showing when the word was guessed, or all of them
    bool guessed = false;  // typed the word before every letter was out
    int jokersUsed = 0;
    bool metStones = false;  // a stone or fixed stone was on the board at some move
    std::string problem;     // why the play could not be played at all (no window, no game scene)
    double gameSeconds = 0;  // game time from the start button to the end, cascades included
};

class GameAdapter;

// The player's stream of draws for a play seeded `seed`: its own, so that one extra draw in
// the game does not change every choice after it.
uint64_t PlayerStream(uint64_t seed);

// One round as the player plays it, a step of attention at a time, on whatever game the
// seat sits at: PlayLevel plays a round through with it, and the `selfplay` script command
// lets it make a few moves between a script's own lines.
class RoundPlay {
public:
    RoundPlay(GameAdapter& seat, SelfPlayer& player, PlayResult& result, bool trace);

    // Reads the start panel, then presses start.
    void Begin();
    // Takes up a round that is already running (started by someone else's press).
    void Join();
    // The round is over for the player: the result is up, the clock ran out, or the game quits.
    bool Over() const;
    // Neither won nor lost long after the clock should have run out.
    bool Stalled() const;
    // One step of the player's attention: the word first (a guess needs no board), then the
    // board. Runs at least one frame.
    void Tick();
    // Writes how the round went into the result.
    void Finish();
    // Moves made so far: swaps, jokers placed, shuffles and typed guesses, each one.
    int Actions() const { return actions_; }

private:
    void Move(const SeenWord& word);
    void Trace(const SeenBoard& board, const SeenWord& word) const;
    void TypeGuess();

    GameAdapter& seat_;
    SelfPlayer& player_;
    PlayResult& r_;
    bool trace_;
    double started_ = 0.0;
    double limit_ = 0.0;
    int actions_ = 0;
    std::optional<double> readyAt_;
    float think_ = 0.f;
    int lookedAtOpen_ = -1;
    int openAtLastMove_ = 0;
    int movesWithoutLetter_ = 0;
    std::optional<double> guessAt_;
    std::optional<std::vector<std::string>> guess_;
};

// Needs the assets root set (engine::Resources). Unwatched plays run on the headless
// platform, which shows no frames: nothing is laid out, painted or synthesised that input
// and the game's rules do not need.
PlayResult PlayLevel(const PlayRequest& request);

}  // namespace selfplay
