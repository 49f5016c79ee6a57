#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/data/Level.h"
#include "game/selfplay/PlayRun.h"

// Many seeded plays of many levels, spread over worker processes, and what they add up to
// for a level designer: win rate, time used, stars, moves, shuffles, letters opened.
namespace selfplay {

struct BalanceOptions {
    std::string worldPath;    // empty: the shipped world
    std::vector<int> levels;  // 0-based
    int plays = 100;          // per level
    int jobs = 1;             // worker processes
    uint64_t seed = 1;        // every play's seed is drawn from this, the level and the play's number
    PlayerSettings player;    // its seed is replaced by each play's
    float dt = kSelfPlayFrame;
    std::string language = "Eng";
};

// The seed of play `play` (0-based) of level `level` (0-based): the same whatever the number
// of jobs, so one play can be watched again on its own.
uint64_t PlaySeed(uint64_t seed, int level, int play);

// Plays every level `plays` times; `progress(done, total)` is called as plays finish.
// Results come in level order, then play order. False (with `error`) when a worker died.
bool RunPlays(const BalanceOptions& options, std::vector<PlayResult>& results, std::string& error,
              const std::function<void(int, int)>& progress = {});

struct LevelFigures {
    int level = 0;  // 0-based
    Level info;
    int plays = 0;
    int wins = 0;
    int stalled = 0;
    double winRate = 0;
    // Seconds of the clock used, over every play (a lost play used all of it).
    double medianUsed = 0, p10Used = 0, p90Used = 0;
    double medianShare = 0;       // medianUsed / the level's time
    int stars[4] = {0, 0, 0, 0};  // [0] lost, [1..3] completed with that many stars
    double meanMoves = 0, medianMoves = 0;
    double meanShuffles = 0;
    double meanLettersOpen = 0;  // of won plays: letters out when the word was completed
    double guessedShare = 0;     // of won plays: typed before every letter was out
    double meanJokers = 0;
    double medianGameSeconds = 0;  // cascades included
    int stonePlays = 0;            // plays that met a stone or fixed stone (a level without its
    int stoneWins = 0;             // themed pools may deal one), and how many of them were won
};

std::vector<LevelFigures> Summarise(const std::vector<Level>& world, const std::vector<PlayResult>& results);

// The designer's targets: won in at least this share of plays, and not over too quickly.
inline constexpr double kTargetWinRate = 0.9;
inline constexpr double kTargetMedianShare = 1.0 / 3.0;
bool MeetsTargets(const LevelFigures& f);

void WriteLevelsCsv(std::ostream& out, const std::vector<LevelFigures>& figures);
void WriteLevelsJson(std::ostream& out, const std::vector<LevelFigures>& figures, const BalanceOptions& options);
void WritePlaysCsv(std::ostream& out, const std::vector<PlayResult>& results);
void PrintTable(std::ostream& out, const std::vector<LevelFigures>& figures);

}  // namespace selfplay
