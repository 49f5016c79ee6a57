#include "game/selfplay/SelfPlayCommand.h"

#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/ScenarioRunner.h"
#include "game/selfplay/GameAdapter.h"
#include "game/selfplay/PlayRun.h"

using engine::ScenarioRunner;

namespace selfplay {
namespace {

// A player who has had nothing to do for this long (a pause panel left open, a board held
// by something the script set up) gives the script back rather than sit out the clock.
constexpr double kIdleSeconds = 60.0;
constexpr long long kMostMoves = 1000000;

// One player for the whole script, so that its draws run on from line to line and the same
// seed replays the same script; one round of it for each game scene it sits at.
struct ScriptedPlayer {
    uint64_t seed = 0;
    std::unique_ptr<SelfPlayer> player;
    struct Round {
        uint64_t sceneSwitch = 0;
        std::unique_ptr<GameAdapter> seat;
        PlayResult result;
        std::unique_ptr<RoundPlay> play;
    };
    std::unique_ptr<Round> round;
    int rounds = 0;
};

bool ParseMoves(const std::string& token, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(token, &used);
        return used == token.size() && out >= 1 && out <= kMostMoves;
    } catch (...) {
        return false;
    }
}

void Note(const ScenarioRunner::Line& line, const std::string& what) {
    std::cerr << "note: line " << line.number << ": selfplay: " << what << std::endl;
}

void Play(ScriptedPlayer& me, ScenarioRunner& r, const ScenarioRunner::Line& line) {
    long long moves = 0;
    if (!ParseMoves(line.args[0], moves)) return r.BadLine(line, "selfplay N [jokers], N a whole number from 1");
    if (line.args.size() > 1 && line.args[1] != "jokers")
        return r.BadLine(line, "selfplay N [jokers]: '" + line.args[1] + "' is not 'jokers'");
    engine::Engine& eng = r.engine();
    // The player's draws come from the run's seed, on a stream of their own: a `seed` line
    // gives a new player, as it gives new boards.
    const uint64_t seed = engine::Random::LastSeed();
    if (!me.player || me.seed != seed) {
        PlayerSettings settings;
        settings.seed = PlayerStream(seed);
        me.player = std::make_unique<SelfPlayer>(settings);
        me.seed = seed;
    }
    me.player->AllowJokers(line.args.size() > 1);
    if (!me.round || me.round->sceneSwitch != eng.sceneSwitches()) {
        auto round = std::make_unique<ScriptedPlayer::Round>();
        round->sceneSwitch = eng.sceneSwitches();
        round->seat =
            std::make_unique<GameAdapter>(eng, GameAdapter::Frames{[&r] { r.Step(); }, [&r] { return r.Halted(); }});
        if (!round->seat->InGame()) return r.BadLine(line, "selfplay needs the game scene's board and round");
        round->play = std::make_unique<RoundPlay>(*round->seat, *me.player, round->result, false);
        me.round = std::move(round);
        ++me.rounds;
        if (me.round->seat->StartPanelShown())
            me.round->play->Begin();
        else
            me.round->play->Join();
    }
    ScriptedPlayer::Round& round = *me.round;
    GameAdapter& seat = *round.seat;
    RoundPlay& play = *round.play;
    const int until = play.Actions() + int(moves);
    double idleSince = -1.0;
    while (true) {
        // The seat's view of the game is only good on the scene it was taken on.
        if (eng.sceneSwitches() != round.sceneSwitch) return Note(line, "the scene changed; the player stopped");
        if (play.Actions() >= until || seat.Halted() || play.Over()) break;
        if (play.Stalled()) return Note(line, "the round went on long past its clock; the player stopped");
        const double now = engine::Time::unscaledTime;
        if (seat.TakesMoves() || seat.GuideShown()) {
            idleSince = -1.0;
        } else if (idleSince < 0.0) {
            idleSince = now;
        } else if (now - idleSince > kIdleSeconds) {
            return Note(line,
                        "the board took no move for " + std::to_string(int(kIdleSeconds)) + " s; the player stopped");
        }
        play.Tick();
    }
    play.Finish();
}

void Dump(const ScriptedPlayer& me, nlohmann::json& d) {
    if (!me.round) return;
    const PlayResult& p = me.round->result;
    auto& s = d["selfplay"];
    s["rounds"] = me.rounds;
    s["actions"] = me.round->play->Actions();
    s["swaps"] = p.moves;
    s["jokers"] = p.jokersUsed;
    s["guessed"] = p.guessed;
    s["won"] = p.won;
}

}  // namespace
}  // namespace selfplay

void RegisterSelfPlayCommands(ScenarioRunner& runner) {
    auto me = std::make_shared<selfplay::ScriptedPlayer>();
    runner.AddCommand("selfplay",
                      {[me](ScenarioRunner& r, const ScenarioRunner::Line& l) { selfplay::Play(*me, r, l); }, 1, 2});
    runner.AddDumpKeys([me](nlohmann::json& d) { selfplay::Dump(*me, d); });
}
