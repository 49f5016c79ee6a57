#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/selfplay/Seen.h"

// The self-playing player's mind: a model of an ordinary casual player. It looks only at
// what the screen shows (never at the hidden word), sees the swaps that line up, prefers
// those that bring word gems down, set off special gems and clear more, and now and then
// takes a weaker one, as a person who misses the best move does. It guesses the word once
// the open letters leave one word of the language that fits. Nothing here touches the game:
// the play loop hands it what GameAdapter saw.
namespace selfplay {

struct PlayerSettings {
    uint64_t seed = 1;
    // 1: always the best move it sees; 0: any move that lines up, at random.
    float skill = 0.75f;
    // Game seconds between the board coming to rest and the next move, on average; each move
    // takes between 0.6 and 1.4 times this.
    float thinkSeconds = 1.5f;
    // Game seconds a typed letter takes.
    float secondsPerLetter = 0.35f;
    // May pick jokers from the hand (the round starts with the first-run two of each).
    bool useJokers = false;
    // Presses the shuffle button after this many moves without a new letter showing (0:
    // never): a word gem can sit for long over a bottom row that nothing clears.
    int patience = 8;
};

// A swap of two side neighbours that lines something up, with what it is worth to the player.
struct Swap {
    Cell2 from, to;
    float value = 0.f;
    int cleared = 0;  // gems the swap itself clears, blasts included
};

struct JokerUse {
    Joker joker = Joker::hint;
    Cell2 at;
};

class SelfPlayer {
public:
    explicit SelfPlayer(const PlayerSettings& settings);

    const PlayerSettings& settings() const { return settings_; }
    // Lets it pick jokers from the hand from now on, or not.
    void AllowJokers(bool on) { settings_.useJokers = on; }

    // Every swap on this board that lines up at least three, valued.
    static std::vector<Swap> Swaps(const SeenBoard& board);
    // The swap to make, or nothing when no swap lines up.
    std::optional<Swap> ChooseSwap(const SeenBoard& board);
    // A joker worth placing now, if the settings allow jokers and the hand holds one.
    std::optional<JokerUse> ChooseJoker(const SeenBoard& board, const SeenWord& word, float timeLeft, float budget,
                                        const int (&inHand)[kJokerKinds]);
    // The one word of `vocabulary` that the open letters fit, or nothing while more than one
    // (or none) fits.
    static std::optional<std::vector<std::string>> OnlyFit(const SeenWord& word,
                                                           const std::vector<std::vector<std::string>>& vocabulary);
    // Seconds to look at the board before the next move.
    float ThinkTime();
    // Whether to shuffle instead of moving, after `movesWithoutLetter` fruitless moves.
    bool LosesPatience(int movesWithoutLetter) const {
        return settings_.patience > 0 && movesWithoutLetter >= settings_.patience;
    }

private:
    PlayerSettings settings_;
    std::mt19937_64 rng_;
};

}  // namespace selfplay
