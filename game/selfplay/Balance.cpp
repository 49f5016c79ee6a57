/*
 * Plays each requested level many times, gathers one result per play, and turns the results into
 * per-level figures for a CSV, a JSON document or a printed table. RunPlays lays out a flat task
 * list and fills a results vector of the same order, either in this process or through forked
 * workers that send text lines back over pipes. A play's seed depends only on the base seed, the
 * level and the play number, so how the work is split does not change it. Summarise then groups
 * the results by level, and the writers read those figures without changing them. Levels are
 * 0-based inside and are written out 1-based.
 */
#include "game/selfplay/Balance.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/TileKind.h"

namespace selfplay {
namespace {

// A one-to-one mix of 64 bits in which neighbouring inputs such as 1 and 2 come out far apart.
// Overflow in the sum and the products is wanted: unsigned arithmetic wraps. The constant is added
// first because the shifts and multiplications alone would turn 0 into 0.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Both numbers count from 0, and play starts again at 0 for each level. Together they pick the
// seed, so a task means the same play in whichever process it runs.
struct Task {
    int level;
    int play;
};

PlayResult PlayTask(const BalanceOptions& o, const Task& t) {
    PlayRequest r;
    r.worldPath = o.worldPath;
    r.level = t.level;
    r.language = o.language;
    r.player = o.player;
    // Must follow the copy of o.player, which brings the shared settings and would otherwise put
    // its own seed back.
    r.player.seed = PlaySeed(o.seed, t.level, t.play);
    r.dt = o.dt;
    return PlayLevel(r);
}

// One result as a line through a worker's pipe; the parent reads it back with ParseLine.
std::string FormatLine(size_t index, const PlayResult& p) {
    // The order of the fields here and in ParseLine is one format: a field added to one has to be
    // added at the same place in the other. Nine significant digits bring a float back exactly,
    // and seventeen a double. The newline ends the record for the parent, so no field may contain
    // one.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%zu %d %llu %d %d %.9g %.9g %d %.9g %d %d %d %d %d %d %d %.17g\n", index, p.level,
                  static_cast<unsigned long long>(p.seed), p.won ? 1 : 0, p.stalled ? 1 : 0, double(p.budget),
                  double(p.timeUsed), p.stars, double(p.score), p.moves, p.shuffles, p.wordLength, p.lettersOpen,
                  p.guessed ? 1 : 0, p.jokersUsed, p.metStones ? 1 : 0,
                  p.gameSeconds);  // every digit: the workers must agree with one process
    return buf;
}

// Undoes FormatLine. The flags travel as 0 or 1 and are read as ints first. On false, index and p
// may be partly filled and must not be used.
bool ParseLine(const std::string& line, size_t& index, PlayResult& p) {
    std::istringstream in(line);
    int won = 0, stalled = 0, guessed = 0, stones = 0;
    unsigned long long seed = 0;
    in >> index >> p.level >> seed >> won >> stalled >> p.budget >> p.timeUsed >> p.stars >> p.score >> p.moves >>
        p.shuffles >> p.wordLength >> p.lettersOpen >> guessed >> p.jokersUsed >> stones >> p.gameSeconds;
    // Tests for a failed read, not for the end of the text: the last number runs up to the end of
    // the line, which is no failure. A line cut short fails here because its later fields are
    // missing.
    if (!in) return false;
    p.seed = seed;
    p.won = won != 0;
    p.stalled = stalled != 0;
    p.guessed = guessed != 0;
    p.metStones = stones != 0;
    return true;
}

// Writes the whole string or returns false. One write to a pipe may take just part of the bytes,
// so the loop goes on from where it stopped, and a call interrupted by a signal is tried again. A
// string half sent would leave the parent with a line it cannot parse.
bool WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The parent's side of one child process. fd is the read end of its pipe and goes back to -1 once
// the pipe has ended; pending holds the bytes that came after the last newline.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// The engine keeps one scene, one clock and one saved-data store per process, so parallel
// plays need processes, not threads. Each worker takes every jobs-th task.
bool RunForked(const BalanceOptions& o, const std::vector<Task>& tasks, std::vector<PlayResult>& results,
               std::string& error, const std::function<void(int, int)>& progress) {
    // No more workers than tasks, so none starts without work. With 10 tasks and 4 workers, worker
    // 0 plays tasks 0, 4 and 8, and worker 3 plays 3 and 7; the slow levels are thereby spread
    // instead of falling to one worker.
    const int jobs = std::min<int>(o.jobs, int(tasks.size()));
    std::vector<Worker> workers;
    // A fork copies text still waiting in the stdio buffers, and a child that flushed its copy
    // would print it a second time.
    std::fflush(nullptr);
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "cannot open a pipe to a worker";
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            error = "cannot start a worker process";
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            // The child has inherited the read ends of the workers started before it. Closing them
            // leaves the parent as their reader, so a worker's write fails once the parent is gone
            // instead of blocking on a full pipe.
            for (const Worker& w : workers) close(w.fd);
            for (size_t i = size_t(j); i < tasks.size(); i += size_t(jobs))
                if (!WriteAll(fds[1], FormatLine(i, PlayTask(o, tasks[i])))) _exit(1);
            close(fds[1]);
            // _exit, not exit: the child must not run the exit handlers or flush the stdio buffers
            // it got from the parent.
            _exit(0);
        }
        // The parent has to drop its copy of the write end. While any copy is open the pipe never
        // reports its end, and the reading loop below would wait forever. It also keeps later
        // children from inheriting it.
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }

    // One mark per task, so that a result is stored and counted once; done is then the number of
    // different tasks that came back.
    std::vector<char> got(tasks.size(), 0);
    int done = 0;
    size_t open = workers.size();
    while (open > 0) {
        // Built anew each round from the pipes still open, so its positions do not match those in
        // workers and the entry is looked up by descriptor below.
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        // No time limit: the parent sleeps until a worker writes or its pipe closes. A signal
        // merely starts the round again.
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = "waiting for the workers failed";
            break;
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            const auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            // A hang-up counts as readable too. The pipe may still hold lines after its worker has
            // ended, and the reads hand those over before they return 0.
            if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            // One read per worker and round: poll promised that this one does not block, but says
            // nothing of a second.
            const ssize_t n = read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            // 0 is the end of the pipe, and a read error is treated the same way. Plays lost by it
            // are noticed later, by the worker's exit status or by the count.
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buf, size_t(n));
            // A read can end in the middle of a line or bring several at once. Whole lines are
            // taken off the front, and the rest waits in pending for the next read.
            for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                size_t index = 0;
                PlayResult p;
                // A line that does not parse, points outside the task list or repeats a task is
                // dropped. If its task never arrives otherwise, the count after the loop fails the
                // run.
                if (ParseLine(w.pending.substr(0, nl), index, p) && index < tasks.size() && !got[index]) {
                    got[index] = 1;
                    // Lines arrive in whatever order the workers finish, but the index puts each
                    // result in its task's place, so the order is that of a run in one process.
                    results[index] = p;
                    ++done;
                    if (progress) progress(done, int(tasks.size()));
                }
                w.pending.erase(0, nl + 1);
            }
        }
    }
    bool ok = error.empty();
    // Each child is waited for even after an error, so none is left as a zombie. A worker ends
    // with status 1 when it could not write its result. If several failed, the message tells of
    // the last one in this order.
    for (const Worker& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            error =
                WIFSIGNALED(status) ? "a worker died of signal " + std::to_string(WTERMSIG(status)) : "a worker failed";
        }
    }
    // The workers may have ended normally and a line still be missing or unreadable, so a clean
    // exit alone is not taken as success.
    if (ok && done != int(tasks.size())) {
        ok = false;
        error = "only " + std::to_string(done) + " of " + std::to_string(tasks.size()) + " plays came back";
    }
    return ok;
}

// Interpolates between the two nearest sorted values; v is a copy because it gets sorted. For 10,
// 20, 30, 40 and q = 0.1 the position is 0.1 * 3 = 0.3, which gives 10 + 10 * 0.3 = 13; the median
// lies at 1.5 and gives 25. q has to be within 0 to 1. No values give 0.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at));
    // Held at the last element for q = 1 and for a single value, where lo is already the last one.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

// No values give 0 rather than a division by zero, as happens with the letters of a level that was
// never won.
double Mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (double x : v) s += x;
    return s / double(v.size());
}

// A kind that does not occur in the layout has no entry, so callers must treat a missing key as 0.
std::map<TileKind, int> CountTiles(const Level& l) {
    std::map<TileKind, int> n;
    for (const TileType& t : l.tileLayout) ++n[t.tileKind];
    return n;
}

std::string BoardText(const Level& l) { return std::to_string(l.width) + "x" + std::to_string(l.height); }

// A short text for the table: five blanks and three locks become "5h 3l". Kinds that are absent
// are left out, and a board with none of the four shows "-".
std::string TilesText(const Level& l) {
    const auto n = CountTiles(l);
    std::string out;
    auto add = [&](TileKind k, const char* letter) {
        auto it = n.find(k);
        if (it == n.end() || it->second == 0) return;
        if (!out.empty()) out += " ";
        out += std::to_string(it->second) + letter;
    };
    add(TileKind::Blank, "h");
    add(TileKind::Breakable, "b");
    add(TileKind::Lock, "l");
    add(TileKind::Concrete, "c");
    return out.empty() ? "-" : out;
}

}  // namespace

// Each number goes in after a round of mixing, so level 1 with play 2 does not simply cancel out
// to the same value as level 2 with play 1. The last mask clears the top bit, so the seed also
// fits a signed 64-bit integer.
uint64_t PlaySeed(uint64_t seed, int level, int play) {
    return SplitMix(SplitMix(SplitMix(seed) ^ uint64_t(level + 1)) ^ uint64_t(play + 1)) & 0x7FFFFFFFFFFFFFFFull;
}

bool RunPlays(const BalanceOptions& o, std::vector<PlayResult>& results, std::string& error,
              const std::function<void(int, int)>& progress) {
    // Level by level, then play by play: for levels 0 and 4 with 100 plays each, play 3 of level 4
    // is task 103. The position in this list is also the index the workers send back.
    std::vector<Task> tasks;
    for (int level : o.levels)
        for (int p = 0; p < o.plays; ++p) tasks.push_back({level, p});
    // Sized before anything runs, since results are stored by index. After a failed run the slots
    // that got no result keep their default values.
    results.assign(tasks.size(), PlayResult{});
    if (tasks.empty()) return true;
    if (o.jobs > 1) return RunForked(o, tasks, results, error, progress);
    for (size_t i = 0; i < tasks.size(); ++i) {
        results[i] = PlayTask(o, tasks[i]);
        if (progress) progress(int(i + 1), int(tasks.size()));
    }
    return true;
}

std::vector<LevelFigures> Summarise(const std::vector<Level>& world, const std::vector<PlayResult>& results) {
    // The pointers lead into results, which must not change while they are in use. The map sorts
    // the levels, so the figures come in rising level order whatever order was asked for.
    std::map<int, std::vector<const PlayResult*>> byLevel;
    for (const PlayResult& r : results) byLevel[r.level].push_back(&r);
    std::vector<LevelFigures> out;
    for (const auto& [level, plays] : byLevel) {
        LevelFigures f;
        f.level = level;
        // A level number outside the world keeps a default Level instead of reading past the end
        // of the vector.
        if (level >= 0 && level < int(world.size())) f.info = world[size_t(level)];
        f.plays = int(plays.size());
        std::vector<double> used, moves, shuffles, letters, jokers, game;
        int guessed = 0;
        for (const PlayResult* p : plays) {
            f.wins += p->won ? 1 : 0;
            f.stalled += p->stalled ? 1 : 0;
            // Keeps the index within the four counters: a lost play goes to 0 whatever its stars,
            // and a won one to 1, 2 or 3 even if it reports 0 stars.
            f.stars[p->won ? std::clamp(p->stars, 1, 3) : 0] += 1;
            used.push_back(p->timeUsed);
            moves.push_back(p->moves);
            shuffles.push_back(p->shuffles);
            jokers.push_back(p->jokersUsed);
            game.push_back(p->gameSeconds);
            if (p->metStones) {
                ++f.stonePlays;
                f.stoneWins += p->won ? 1 : 0;
            }
            // Letters and guesses count for won plays alone, so guessed is divided by the wins
            // below and not by the plays.
            if (p->won) {
                letters.push_back(p->lettersOpen);
                guessed += p->guessed ? 1 : 0;
            }
        }
        f.winRate = f.plays ? double(f.wins) / double(f.plays) : 0;
        f.medianUsed = Quantile(used, 0.5);
        f.p10Used = Quantile(used, 0.1);
        f.p90Used = Quantile(used, 0.9);
        // With a median of 45 seconds on a 120 second level the share is 0.375. A level without a
        // time gets 0, and thus misses the share target.
        f.medianShare = f.info.roundTime > 0 ? f.medianUsed / double(f.info.roundTime) : 0;
        f.meanMoves = Mean(moves);
        f.medianMoves = Quantile(moves, 0.5);
        f.meanShuffles = Mean(shuffles);
        f.meanLettersOpen = Mean(letters);
        f.guessedShare = f.wins ? double(guessed) / double(f.wins) : 0;
        f.meanJokers = Mean(jokers);
        f.medianGameSeconds = Quantile(game, 0.5);
        out.push_back(f);
    }
    return out;
}

bool MeetsTargets(const LevelFigures& f) {
    // The small allowance forgives rounding in the divisions: 40 of 120 seconds must pass as one
    // third even if the quotient comes out a hair lower. PrintTable repeats both comparisons for
    // its notes, so a change here belongs there too.
    return f.winRate + 1e-9 >= kTargetWinRate && f.medianShare + 1e-9 >= kTargetMedianShare;
}

void WriteLevelsCsv(std::ostream& out, const std::vector<LevelFigures>& figures) {
    out << "level,width,height,kinds,stones_possible,word_length,time,bomb_chance,word_chance,holes,breakable,lock,"
           "concrete,plays,wins,win_rate,stalled,median_used,p10_used,p90_used,median_share,lost,star1,star2,star3,"
           "mean_moves,median_moves,mean_shuffles,mean_letters_open,guessed_share,mean_jokers,median_game_seconds,"
           "stone_plays,stone_wins,meets_targets\n";
    // fixed and the precisions below stay set on the stream until changed, also after this
    // function returns. Each setprecision therefore rules all later fractions in the row up to the
    // next one; win_rate, for instance, still uses the 3 digits set for word_chance.
    out << std::fixed;
    for (const LevelFigures& f : figures) {
        const auto n = CountTiles(f.info);
        // n is const and may lack the kind, so it is looked up without operator[], and a missing
        // kind gives 0.
        auto count = [&](TileKind k) { return n.count(k) ? n.at(k) : 0; };
        // The values must follow the order of the names in the header line above. The word chance
        // is a ratio, written as 0 where its range is 0.
        out << (f.level + 1) << ',' << f.info.width << ',' << f.info.height << ',' << f.info.gemCesit << ','
            << (f.info.isAutoGem ? 0 : 1) << ',' << f.info.wordLength << ',' << std::setprecision(1) << f.info.roundTime
            << ',' << f.info.bombChance << ',' << std::setprecision(3)
            << (f.info.wordChanceRange > 0 ? f.info.wordChance / f.info.wordChanceRange : 0.f) << ','
            << count(TileKind::Blank) << ',' << count(TileKind::Breakable) << ',' << count(TileKind::Lock) << ','
            << count(TileKind::Concrete) << ',' << f.plays << ',' << f.wins << ',' << f.winRate << ',' << f.stalled
            << ',' << std::setprecision(2) << f.medianUsed << ',' << f.p10Used << ',' << f.p90Used << ','
            << std::setprecision(3) << f.medianShare << ',' << f.stars[0] << ',' << f.stars[1] << ',' << f.stars[2]
            << ',' << f.stars[3] << ',' << std::setprecision(2) << f.meanMoves << ',' << f.medianMoves << ','
            << f.meanShuffles << ',' << f.meanLettersOpen << ',' << std::setprecision(3) << f.guessedShare << ','
            << std::setprecision(2) << f.meanJokers << ',' << f.medianGameSeconds << ',' << f.stonePlays << ','
            << f.stoneWins << ',' << (MeetsTargets(f) ? 1 : 0) << '\n';
    }
}

void WriteLevelsJson(std::ostream& out, const std::vector<LevelFigures>& figures, const BalanceOptions& o) {
    using nlohmann::json;
    json levels = json::array();
    for (const LevelFigures& f : figures) {
        const auto n = CountTiles(f.info);
        auto count = [&](TileKind k) { return n.count(k) ? n.at(k) : 0; };
        // A braced list of pairs that begin with a string becomes a JSON object, so the shape of
        // the braces decides the shape of the output. The fractions are not rounded here as they
        // are in the CSV.
        levels.push_back({
            {"level", f.level + 1},
            {"board", {{"width", f.info.width}, {"height", f.info.height}}},
            {"kinds", f.info.gemCesit},
            {"stonesPossible", !f.info.isAutoGem},
            {"wordLength", f.info.wordLength},
            {"time", f.info.roundTime},
            {"bombChance", f.info.bombChance},
            {"wordChance", f.info.wordChanceRange > 0 ? f.info.wordChance / f.info.wordChanceRange : 0.f},
            {"tiles",
             {{"holes", count(TileKind::Blank)},
              {"breakable", count(TileKind::Breakable)},
              {"lock", count(TileKind::Lock)},
              {"concrete", count(TileKind::Concrete)}}},
            {"plays", f.plays},
            {"wins", f.wins},
            {"winRate", f.winRate},
            {"stalled", f.stalled},
            {"timeUsed", {{"median", f.medianUsed}, {"p10", f.p10Used}, {"p90", f.p90Used}}},
            {"medianShare", f.medianShare},
            {"stars", {{"lost", f.stars[0]}, {"one", f.stars[1]}, {"two", f.stars[2]}, {"three", f.stars[3]}}},
            {"moves", {{"mean", f.meanMoves}, {"median", f.medianMoves}}},
            {"meanShuffles", f.meanShuffles},
            {"meanLettersOpen", f.meanLettersOpen},
            {"guessedShare", f.guessedShare},
            {"meanJokers", f.meanJokers},
            {"medianGameSeconds", f.medianGameSeconds},
            {"stones", {{"plays", f.stonePlays}, {"wins", f.stoneWins}}},
            {"meetsTargets", MeetsTargets(f)},
        });
    }
    // The settings go in beside the figures, so the document itself tells which seed, player and
    // frame length produced them.
    json doc = {
        {"world", o.worldPath.empty() ? std::string("shipped") : o.worldPath},
        {"playsPerLevel", o.plays},
        {"seed", o.seed},
        {"language", o.language},
        {"player",
         {{"skill", o.player.skill},
          {"thinkSeconds", o.player.thinkSeconds},
          {"secondsPerLetter", o.player.secondsPerLetter},
          {"jokers", o.player.useJokers}}},
        {"frameSeconds", o.dt},
        {"targets", {{"winRate", kTargetWinRate}, {"medianShare", kTargetMedianShare}}},
        {"levels", levels},
    };
    out << doc.dump(2) << '\n';
}

void WritePlaysCsv(std::ostream& out, const std::vector<PlayResult>& results) {
    // One row per play, in the order of results. The seed is the play's own, already drawn by
    // PlaySeed, while the level is written one higher than PlaySeed takes it.
    out << "level,seed,won,stalled,time,time_used,stars,score,moves,shuffles,word_length,letters_open,guessed,"
           "jokers,met_stones,game_seconds\n";
    out << std::fixed;
    for (const PlayResult& p : results) {
        out << (p.level + 1) << ',' << p.seed << ',' << (p.won ? 1 : 0) << ',' << (p.stalled ? 1 : 0) << ','
            << std::setprecision(1) << p.budget << ',' << std::setprecision(2) << p.timeUsed << ',' << p.stars << ','
            << std::setprecision(1) << p.score << ',' << p.moves << ',' << p.shuffles << ',' << p.wordLength << ','
            << p.lettersOpen << ',' << (p.guessed ? 1 : 0) << ',' << p.jokersUsed << ',' << (p.metStones ? 1 : 0) << ','
            << std::setprecision(2) << p.gameSeconds << '\n';
    }
}

void PrintTable(std::ostream& out, const std::vector<LevelFigures>& figures) {
    // Aligns to the right. Longer text is kept whole and pushes the rest of its row along rather
    // than losing digits.
    auto pad = [](std::string s, size_t w) {
        if (s.size() < w) s.insert(0, w - s.size(), ' ');
        return s;
    };
    // Formats in a stream of its own, so the caller's stream keeps its precision and flags.
    auto fixed = [](double v, int digits) {
        std::ostringstream s;
        s << std::fixed << std::setprecision(digits) << v;
        return s.str();
    };
    out << "level board kinds word time  tiles          win%  used (p10-p90)     share  stars 0/1/2/3      moves "
           "shuffles letters\n";
    int failing = 0;
    for (const LevelFigures& f : figures) {
        std::string tiles = TilesText(f.info) + (f.info.isAutoGem ? "" : " +st");
        // Filled up to 13 characters; taking the larger size keeps resize from cutting a longer
        // text.
        tiles.resize(std::max<size_t>(tiles.size(), 13), ' ');
        std::string stars = std::to_string(f.stars[0]) + "/" + std::to_string(f.stars[1]) + "/" +
                            std::to_string(f.stars[2]) + "/" + std::to_string(f.stars[3]);
        stars.resize(std::max<size_t>(stars.size(), 17), ' ');
        std::string note;
        if (f.winRate + 1e-9 < kTargetWinRate) note += "  LOW WIN RATE";
        if (f.medianShare + 1e-9 < kTargetMedianShare) note += "  TOO QUICK";
        if (f.stalled > 0) note += "  STALLED " + std::to_string(f.stalled);
        if (!note.empty()) ++failing;
        // The widths here match the heading printed above. The two conditional blanks make up for
        // short numbers in the brackets: "(5-80)" gets both and so takes as much room as
        // "(12-110)".
        out << pad(std::to_string(f.level + 1), 5) << ' ' << pad(BoardText(f.info), 5) << ' '
            << pad(std::to_string(f.info.gemCesit), 5) << ' ' << pad(std::to_string(f.info.wordLength), 4) << ' '
            << pad(fixed(f.info.roundTime, 0), 4) << "  " << tiles << ' ' << pad(fixed(100 * f.winRate, 0), 4) << "  "
            << pad(fixed(f.medianUsed, 1), 5) << " (" << fixed(f.p10Used, 0) << "-" << fixed(f.p90Used, 0) << ")"
            << std::string(f.p10Used < 10 ? 1 : 0, ' ') << std::string(f.p90Used < 100 ? 1 : 0, ' ') << "   "
            << pad(fixed(f.medianShare, 2), 5) << "  " << stars << pad(fixed(f.meanMoves, 1), 5) << ' '
            << pad(fixed(f.meanShuffles, 2), 8) << ' ' << pad(fixed(f.meanLettersOpen, 1), 7) << note << '\n';
    }
    // The percentage is rounded, not cut: a product such as 0.29 * 100 lies just under 29 in
    // floating point and would print as 28.
    out << figures.size() << " levels; " << failing << " miss the targets (win rate "
        << int(std::lround(kTargetWinRate * 100)) << " % or more, median time used a third of the time or more)\n";
}

}  // namespace selfplay
