#pragma once
#include <cstdint>
#include <string>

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

// Needs the assets root set (engine::Resources). Unwatched plays run on the headless
// platform, which shows no frames: nothing is laid out, painted or synthesised that input
// and the game's rules do not need.
PlayResult PlayLevel(const PlayRequest& request);

}  // namespace selfplay
