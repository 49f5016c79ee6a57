#include "game/selfplay/PlayRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "game/selfplay/GameAdapter.h"

namespace selfplay {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
// How long past its budget a round may go before the play is called stalled: cascades stop
// the clock, so a round takes longer than its time, but never this much longer.
constexpr float kStallFactor = 4.f;
constexpr float kStallSlack = 120.f;

}  // namespace

// Spread over the whole 64 bits, so that nearby seeds give unrelated streams.
uint64_t PlayerStream(uint64_t seed) { return seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

RoundPlay::RoundPlay(GameAdapter& seat, SelfPlayer& player, PlayResult& result, bool trace)
    : seat_(seat), player_(player), r_(result), trace_(trace) {}

void RoundPlay::Begin() {
    // A player reads the start panel, then presses start.
    seat_.Wait(player_.ThinkTime());
    seat_.PressStart();
    Join();
}

void RoundPlay::Join() {
    started_ = engine::Time::unscaledTime;
    r_.budget = seat_.TimeBudget();
    limit_ = started_ + double(r_.budget * kStallFactor + kStallSlack);
}

bool RoundPlay::Over() const { return seat_.Won() || seat_.Lost() || seat_.QuitAsked(); }

bool RoundPlay::Stalled() const { return engine::Time::unscaledTime > limit_; }

void RoundPlay::Finish() {
    r_.stalled = !Over() && Stalled();
    r_.gameSeconds = engine::Time::unscaledTime - started_;
    r_.shuffles = seat_.Shuffles();
    r_.won = seat_.Won();
    r_.wordLength = int(seat_.Word().slots.size());
    if (r_.won) {
        r_.timeUsed = r_.budget - seat_.TimeLeft();
        r_.stars = seat_.Stars();
        r_.score = seat_.Score();
        if (!r_.guessed) r_.lettersOpen = r_.wordLength;
    } else {
        r_.timeUsed = r_.budget;
        r_.lettersOpen = seat_.Word().OpenCount();
    }
}

void RoundPlay::Tick() {
    const double now = engine::Time::unscaledTime;
    if (guessAt_) {
        if (now >= *guessAt_)
            TypeGuess();
        else
            seat_.Step();
        return;
    }
    // A first-time player reads each step of the guide, then taps on.
    if (seat_.GuideShown()) {
        seat_.Wait(player_.ThinkTime());
        if (seat_.GuideShown()) seat_.PressGuideNext();
        readyAt_.reset();
        return;
    }
    const SeenWord word = seat_.Word();
    if (word.OpenCount() != lookedAtOpen_) {
        lookedAtOpen_ = word.OpenCount();
        // With every letter out the word fills itself in; nothing to type.
        if (lookedAtOpen_ < int(word.slots.size())) {
            guess_ = SelfPlayer::OnlyFit(word, seat_.Vocabulary());
            if (guess_) {
                guessAt_ = now + player_.ThinkTime();
                seat_.Step();
                return;
            }
        }
    }
    if (!seat_.TakesMoves()) {
        readyAt_.reset();
        seat_.Step();
        return;
    }
    if (!readyAt_) {
        readyAt_ = now;
        think_ = player_.ThinkTime();
    }
    if (now - *readyAt_ < think_) {
        seat_.Step();
        return;
    }
    readyAt_.reset();
    Move(word);
}

void RoundPlay::Move(const SeenWord& word) {
    ++actions_;
    const SeenBoard board = seat_.Board();
    if (trace_) Trace(board, word);
    for (const SeenCell& c : board.cells)
        r_.metStones = r_.metStones || c.piece == Piece::stone || c.piece == Piece::fixedStone;
    int hand[kJokerKinds];
    for (int j = 0; j < kJokerKinds; ++j) hand[j] = seat_.JokersInHand(Joker(j));
    if (auto use = player_.ChooseJoker(board, word, seat_.TimeLeft(), r_.budget, hand)) {
        seat_.PressJoker(use->joker);
        seat_.Tap(use->at);
        ++r_.jokersUsed;
        return;
    }
    if (word.OpenCount() > openAtLastMove_) movesWithoutLetter_ = 0;
    openAtLastMove_ = word.OpenCount();
    if (player_.LosesPatience(movesWithoutLetter_)) {
        movesWithoutLetter_ = 0;
        seat_.PressShuffle();
        return;
    }
    if (auto swap = player_.ChooseSwap(board)) {
        ++movesWithoutLetter_;
        seat_.Drag(swap->from, swap->to);
        ++r_.moves;
        return;
    }
    // Nothing lines up anywhere: the shuffle button.
    seat_.PressShuffle();
}

// One line a move: the clock, the letters showing and where the word gems stand.
void RoundPlay::Trace(const SeenBoard& board, const SeenWord& word) const {
    std::string letters, gems;
    for (const std::string& l : word.slots) letters += l.empty() ? "_" : l;
    for (int y = board.height - 1; y >= 0; --y)
        for (int x = 0; x < board.width; ++x)
            if (board.At(x, y).piece == Piece::word) gems += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    std::fprintf(stderr, "move %3d  clock %6.1f s left  game time %6.1f s  word %s  word gems%s\n", r_.moves + 1,
                 double(seat_.TimeLeft()), engine::Time::unscaledTime, letters.c_str(),
                 gems.empty() ? " none" : gems.c_str());
}

void RoundPlay::TypeGuess() {
    guessAt_.reset();
    // The last letters may have filled the word in meanwhile; nothing left to type.
    if (!guess_ || seat_.WordAccepted()) return;
    ++actions_;
    const int open = seat_.Word().OpenCount();
    seat_.FocusAnswer();
    for (const std::string& letter : *guess_) {
        seat_.TypeLetter(letter);
        seat_.Wait(player_.settings().secondsPerLetter);
    }
    seat_.PressSubmit();
    if (seat_.WordAccepted()) {
        r_.guessed = true;
        r_.lettersOpen = open;
    }
    guess_.reset();
}

PlayResult PlayLevel(const PlayRequest& request) {
    PlayResult result;
    result.level = request.level;
    result.seed = request.player.seed;

    // A fresh save for every play: first-run jokers, no progress, no ad counts.
    engine::Prefs::Use(engine::CreateMemoryStore());
    engine::Prefs::SetInt("currentLevel", request.level);
    engine::Prefs::SetString("Language", request.language);
    engine::Random::Seed(request.player.seed);

    std::unique_ptr<engine::Platform> platform =
        request.watch ? engine::CreateSdlPlatform("Lexidrop self-play", kScreenWidth, kScreenHeight)
                      : engine::CreateHeadlessPlatform(kScreenWidth, kScreenHeight);
    if (!platform) {
        result.stalled = true;
        result.problem = "cannot open a window";
        return result;
    }
    {
        engine::Engine eng(std::move(platform));
        GameAdapter::OpenGame(eng, request.worldPath);
        GameAdapter seat(eng, request.dt);
        seat.PaceToRealTime(request.watch);
        PlayerSettings settings = request.player;
        settings.seed = PlayerStream(request.player.seed);
        SelfPlayer player(settings);
        seat.Step();
        if (!seat.InGame()) {
            result.stalled = true;
            result.problem = "the game scene did not come up";
        } else {
            RoundPlay play(seat, player, result, request.trace);
            play.Begin();
            while (!play.Over() && !play.Stalled()) play.Tick();
            play.Finish();
            if (request.watch) seat.Wait(3.f);  // the result panel, for the one watching
        }
    }
    engine::Prefs::Use(nullptr);
    return result;
}

}  // namespace selfplay
