/*
 * Turns the command line into either a batch of seeded plays with a balance report or a single
 * play of one level. Options are parsed first, then the assets root is set and the world loaded,
 * and only then can the level list be resolved, because it is checked against the number of levels
 * in that world. A play seed leads to one play and an early return; otherwise the batch runs, its
 * results are summed up per level, and the table, report files and target checks all read those
 * same figures. Failures come back as text plus an exit status, and exceptions are turned into a
 * status at the outermost call.
 */
#include "game/selfplay/SelfPlayMain.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Text.h"
#include "game/data/WorldLoad.h"
#include "game/scenes/GameMain.h"
#include "game/selfplay/Balance.h"
#include "game/selfplay/GameAdapter.h"

namespace fs = std::filesystem;
using namespace selfplay;

namespace {

// Filled by Parse and otherwise left at these defaults. What the batch needs sits in balance,
// including the player settings and frame length that a single play copies from it; the rest
// steers Run itself.
struct Options {
    BalanceOptions balance;
    std::string world;  // as given
    std::string levelsText = "all";
    std::string report;
    std::string assets;
    bool plots = true;
    bool check = false;
    // Parse accepts only 0 to 1 here, so a negative value can't be confused with a threshold
    // someone asked for.
    double failBelow = -1;  // < 0: off
    // Optional rather than a marker number, because every 64-bit value, 0 included, is a valid
    // seed. Its presence is what selects a single play over the batch.
    std::optional<uint64_t> playSeed;
    bool watch = false;
    bool trace = false;
    bool quiet = false;
    bool help = false;
};

const char* kUsage =
    "usage: lexidrop --selfplay [options]\n"
    "Plays levels with the self-playing player, headless and at full speed, and reports how an\n"
    "ordinary player fares: win rate, time used, stars, moves, shuffles, letters opened.\n"
    "  --world FILE       the world to play (default: the shipped assets/world.json)\n"
    "  --levels LIST      level numbers as the map shows them: 7, 1-60, 1,4,10-12 or all (default)\n"
    "  --plays N          seeded plays per level (default 100)\n"
    "  --jobs N           worker processes (default: one per core)\n"
    "  --seed N           the seed all plays' seeds are drawn from (default 1)\n"
    "  --skill S          0 to 1: how often the player takes the best move it sees (default 0.75)\n"
    "  --think S          game seconds the player looks at the board before a move (default 1.5)\n"
    "  --typing S         game seconds per typed letter (default 0.35)\n"
    "  --jokers           the player may use the jokers in hand (two of each on a fresh save)\n"
    "  --patience N       the player presses shuffle after N moves without a new letter (0: never)\n"
    "  --language L       Eng (default) or Tr: which word lists the hidden words come from\n"
    "  --frame S          game seconds per frame (default 1/30)\n"
    "  --report DIR       write levels.csv, levels.json, plays.csv and the plots there\n"
    "  --no-plots         no PNG plots (they need python3 with matplotlib)\n"
    "  --check            exit 1 unless every level is won in 90 % of plays and its median\n"
    "                     time used is at least a third of its time\n"
    "  --fail-below R     exit 1 when a level's win rate is below R (0 to 1)\n"
    "  --play-seed N      play the first listed level once with this play seed (plays.csv lists\n"
    "                     every play's) and print what happened\n"
    "  --watch            with --play-seed: play it in a window at real speed\n"
    "  --trace            with --play-seed: a line before every move (clock, letters, word gems)\n"
    "  --quiet            no progress bar and no table\n"
    "  --assets DIR       levels, word lists and texts (default: the built-in assets folder)\n"
    "Exit status: 0 done, 1 a level missed --check or --fail-below, 2 bad options, 3 a worker died.\n";

// The whole string has to be a number: "12x" fails because parsing stops at the x. The minus sign
// is refused by hand since strtoull would accept "-1" and wrap it to the largest value. On failure
// out may already have been overwritten, so callers must look at the result first.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but doesn't clear it on success, so a leftover error would
    // make a good number fail.
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

// strtod also reads "inf" and "nan". The finite test matters most for nan, which would slip
// through a range test because its comparisons with lo and hi are both false.
bool ParseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// "1-5,8" in map numbers (from 1) to 0-based indices; every number must exist.
bool ParseLevels(const std::string& text, int count, std::vector<int>& out, std::string& error) {
    // Order and repeats are kept, so "3,1,3" gives 2, 0, 2. The first entry matters, as it is the
    // level a single play uses.
    out.clear();
    if (text == "all") {
        for (int i = 0; i < count; ++i) out.push_back(i);
        return true;
    }
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const size_t dash = part.find('-');
        uint64_t a = 0, b = 0;
        // A lone number becomes a range of one through the comma expression: "4" gives a = b = 4
        // and so index 3, while "10-12" gives 9, 10 and 11. A missing end, as in "7-", leaves an
        // empty string that ParseUnsigned refuses.
        const bool ok = dash == std::string::npos
                            ? ParseUnsigned(part, a) && (b = a, true)
                            : ParseUnsigned(part.substr(0, dash), a) && ParseUnsigned(part.substr(dash + 1), b);
        if (!ok || a < 1 || b < a) {
            error = "--levels: '" + part + "' is not a level number or range such as 7 or 1-60";
            return false;
        }
        // Checked in 64 bits before the loop, so a huge upper number neither fills the list nor
        // gets cut down by the cast to int.
        if (b > uint64_t(count)) {
            error = "--levels: the world has " + std::to_string(count) + " levels, not " + std::to_string(b);
            return false;
        }
        for (uint64_t l = a; l <= b; ++l) out.push_back(int(l - 1));
    }
    // Reached with nothing in the list when the text itself is empty, since getline then yields no
    // part at all.
    if (out.empty()) error = "--levels: no level named";
    return !out.empty();
}

// Reads left to right, so a repeated option takes its last value. An empty result always comes
// with error filled in. Asking for help doesn't stop the parsing, so a bad option after it is
// still reported.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    // hardware_concurrency may return 0 when the count is unknown; there must be at least one
    // worker.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    o.balance.jobs = int(cores);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument by moving the loop's own index, so the loop doesn't read it
        // again as an option. Call it at most once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Both ends of the range are allowed. A missing value keeps the message set by value(),
        // and the caller copies the number into the options only after success.
        auto number = [&](double lo, double hi, double& out) {
            auto v = value();
            if (!v) return false;
            if (!ParseReal(*v, out) || out < lo || out > hi) {
                std::ostringstream s;
                s << a << " needs a number from " << lo << " to " << hi << ", not '" << *v << "'";
                error = s.str();
                return false;
            }
            return true;
        };
        auto whole = [&](uint64_t lo, uint64_t hi, uint64_t& out) {
            auto v = value();
            if (!v) return false;
            if (!ParseUnsigned(*v, out) || out < lo || out > hi) {
                error = a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not '" + *v + "'";
                return false;
            }
            return true;
        };
        double d = 0;
        uint64_t n = 0;
        // Skipped wherever it stands, because WantsSelfPlay finds it at any position.
        if (a == "--selfplay") continue;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--world") {
            auto v = value();
            if (!v) return std::nullopt;
            o.world = *v;
        } else if (a == "--levels") {
            auto v = value();
            if (!v) return std::nullopt;
            o.levelsText = *v;
        } else if (a == "--plays") {
            if (!whole(1, 100000, n)) return std::nullopt;
            o.balance.plays = int(n);
        } else if (a == "--jobs") {
            if (!whole(1, 256, n)) return std::nullopt;
            o.balance.jobs = int(n);
        } else if (a == "--seed") {
            if (!whole(0, UINT64_MAX, n)) return std::nullopt;
            o.balance.seed = n;
        } else if (a == "--skill") {
            if (!number(0, 1, d)) return std::nullopt;
            o.balance.player.skill = float(d);
        } else if (a == "--think") {
            if (!number(0, 30, d)) return std::nullopt;
            o.balance.player.thinkSeconds = float(d);
        } else if (a == "--typing") {
            if (!number(0, 5, d)) return std::nullopt;
            o.balance.player.secondsPerLetter = float(d);
        } else if (a == "--patience") {
            if (!whole(0, 1000, n)) return std::nullopt;
            o.balance.player.patience = int(n);
        } else if (a == "--jokers") {
            o.balance.player.useJokers = true;
        } else if (a == "--language") {
            auto v = value();
            if (!v) return std::nullopt;
            if (*v != "Eng" && *v != "Tr") {
                error = "--language is Eng or Tr, not '" + *v + "'";
                return std::nullopt;
            }
            o.balance.language = *v;
        } else if (a == "--frame") {
            // The lower bound stays above zero: with a frame of no length, game time would not
            // advance.
            if (!number(0.001, 0.1, d)) return std::nullopt;
            o.balance.dt = float(d);
        } else if (a == "--report") {
            auto v = value();
            if (!v) return std::nullopt;
            o.report = *v;
        } else if (a == "--no-plots") {
            o.plots = false;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--fail-below") {
            if (!number(0, 1, d)) return std::nullopt;
            o.failBelow = d;
        } else if (a == "--play-seed") {
            if (!whole(0, UINT64_MAX, n)) return std::nullopt;
            o.playSeed = n;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--assets") {
            auto v = value();
            if (!v) return std::nullopt;
            o.assets = *v;
        } else {
            error = "unknown option '" + a + "' (see --selfplay --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the two options may come in either order. WatchOrReplay reads
    // the seed without checking it and relies on this.
    if (o.watch && !o.playSeed) {
        error = "--watch needs --play-seed (plays.csv lists the seed of every play)";
        return std::nullopt;
    }
    return o;
}

// A bar on a terminal; a line every tenth of the way otherwise, so a log stays short.
class Progress {
public:
    // Asks about stderr, where the progress goes, so sending the table on stdout to a file doesn't
    // change how progress is shown.
    explicit Progress(bool on) : on_(on), tty_(isatty(STDERR_FILENO) != 0), start_(Clock::now()) {}

    void operator()(int done, int total) {
        if (!on_ || total <= 0) return;
        const double secs = std::chrono::duration<double>(Clock::now() - start_).count();
        if (tty_) {
            constexpr int kWidth = 32;
            // Whole-number division: 25 of 100 plays gives 25 * 32 / 100 = 8 marks and 24 dashes.
            // The carriage return redraws the same line, and the newline comes only with the last
            // play, so later output starts on a line of its own.
            const int filled = done * kWidth / total;
            std::fprintf(stderr, "\rplaying [%s%s] %d/%d plays  %3d %%  %.1f s",
                         std::string(size_t(filled), '#').c_str(), std::string(size_t(kWidth - filled), '-').c_str(),
                         done, total, done * 100 / total, secs);
            if (done == total) std::fputc('\n', stderr);
            std::fflush(stderr);
            return;
        }
        // With 40 plays the tenth changes at 4, 8, 12 and so on. Since lastTenth_ starts at -1,
        // the first call prints as well.
        const int tenth = done * 10 / total;
        if (tenth != lastTenth_) {
            lastTenth_ = tenth;
            std::fprintf(stderr, "played %d of %d plays (%.1f s)\n", done, total, secs);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_, tty_;
    Clock::time_point start_;
    int lastTenth_ = -1;
};

// Replaces an existing file. The folder must already exist, and a stream that failed during the
// callback is reported the same way as a file that could not be opened.
bool WriteFile(const fs::path& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream out(path);
    if (!out) return false;
    write(out);
    return bool(out);
}

// The plots are drawn by a small Python script with matplotlib, kept beside the other tools.
void DrawPlots(const std::string& assets, const fs::path& dir) {
    // Both candidates lie beside an assets folder, the one in use before the built-in one. Nothing
    // is returned: missing plots are only noted on stderr and leave the exit status alone.
    std::error_code ec;
    fs::path script;
    for (fs::path p : {fs::path(assets).parent_path() / "tools/balance/plot_balance.py",
                       fs::path(LEXIDROP_DEFAULT_ASSETS).parent_path() / "tools/balance/plot_balance.py"})
        if (fs::is_regular_file(p, ec)) {
            script = p;
            break;
        }
    if (script.empty()) {
        std::cerr << "selfplay: no tools/balance/plot_balance.py next to the assets; no plots drawn" << std::endl;
        return;
    }
    // Debian's own interpreter first: that is the one python3-matplotlib installs into, and a
    // python3 earlier on the PATH (a version manager's) may not have it.
    const std::string python = fs::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
    const std::string cmd = python + " '" + script.string() + "' '" + dir.string() + "'";
    if (std::system(cmd.c_str()) != 0)
        std::cerr << "selfplay: the plots could not be drawn (needs python3-matplotlib; scripts/install-deps "
                     "installs it); the figures are written"
                  << std::endl;
}

// Replaying a seed from a batch needs the same skill, language, frame length and other player
// options as that batch, as they all go into the request. The status is 0 whether the play was
// won, lost or stalled; 2 means it could not be played at all.
int WatchOrReplay(const Options& o, int level) {
    PlayRequest r;
    r.worldPath = o.balance.worldPath;
    r.level = level;
    r.language = o.balance.language;
    r.player = o.balance.player;
    r.player.seed = *o.playSeed;
    r.dt = o.balance.dt;
    r.watch = o.watch;
    r.trace = o.trace;
    const PlayResult p = PlayLevel(r);
    // Comes before the summary because a play that never began leaves most result fields at their
    // defaults.
    if (!p.problem.empty()) {
        std::cerr << "lexidrop --selfplay: " << p.problem << std::endl;
        return 2;
    }
    std::cout << "level " << (level + 1) << ", play seed " << p.seed << ": "
              << (p.stalled ? "stalled"
                  : p.won   ? "won"
                            : "lost")
              << " after " << p.timeUsed << " of " << p.budget << " s, " << p.stars << " stars, " << p.moves
              << " moves, " << p.shuffles << " shuffles, " << p.lettersOpen << " of " << p.wordLength << " letters open"
              << (p.guessed ? " (guessed)" : "") << ", " << p.jokersUsed << " jokers" << std::endl;
    return 0;
}

int Run(int argc, char** argv) {
    std::string error;
    auto parsed = Parse(argc, argv, error);
    if (!parsed) {
        std::cerr << "lexidrop --selfplay: " << error << std::endl;
        return 2;
    }
    Options& o = *parsed;
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    const std::string assets = FindAssetsDir(o.assets, argc > 0 ? argv[0] : "lexidrop");
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::cerr << "lexidrop --selfplay: assets folder not found: " << assets << std::endl;
        return 2;
    }
    // Has to happen before any play, since PlayLevel needs the root set.
    engine::Resources::SetRoot(assets);

    // The world as the designer wrote it: its problems are theirs to see once, not once a play.
    std::vector<std::string> problems;
    World world;
    if (!o.world.empty()) {
        if (!fs::is_regular_file(o.world, ec)) {
            std::cerr << "lexidrop --selfplay: cannot read world file " << o.world << std::endl;
            return 2;
        }
        // Made absolute so that the path no longer depends on the working directory.
        o.balance.worldPath = fs::absolute(o.world, ec).string();
        engine::Log::SetEcho(false);
        world = LoadWorld(o.balance.worldPath, {}, &problems);
    } else {
        engine::Log::SetEcho(false);
        world = LoadShippedWorld({}, &problems);
    }
    engine::Log::TakeRecent();
    // Problems are printed even with --quiet, and they don't stop the run.
    for (const std::string& p : problems) std::cerr << "world: " << p << std::endl;
    if (!ParseLevels(o.levelsText, int(world.levels.size()), o.balance.levels, error)) {
        std::cerr << "lexidrop --selfplay: " << error << std::endl;
        return 2;
    }

    // Only a watched play sets up text drawing. The status is held until after the shutdown, and a
    // missing font costs the texts but not the play.
    if (o.watch) {
        if (!engine::TextRenderer::Init(assets)) std::cerr << "selfplay: no font; texts will be missing" << std::endl;
        const int rc = WatchOrReplay(o, o.balance.levels.front());
        engine::TextRenderer::Shutdown();
        return rc;
    }
    // Returns before the report and the target checks, so those options have no effect on a single
    // play.
    if (o.playSeed) return WatchOrReplay(o, o.balance.levels.front());

    std::vector<PlayResult> results;
    Progress progress(!o.quiet);
    const auto started = std::chrono::steady_clock::now();
    // Passed by reference because the progress object remembers the last tenth it printed; a copy
    // would keep its own count.
    if (!RunPlays(o.balance, results, error, std::ref(progress))) {
        std::cerr << "lexidrop --selfplay: " << error << std::endl;
        return 3;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<LevelFigures> figures = Summarise(world.levels, results);
    if (!o.quiet) {
        PrintTable(std::cout, figures);
        // There can't be more busy workers than plays: 16 jobs for 5 plays are shown as 5.
        std::cout << results.size() << " plays in " << std::fixed << std::setprecision(1) << seconds << " s on "
                  << std::min<size_t>(size_t(o.balance.jobs), results.size()) << " worker(s)" << std::endl;
    }

    if (!o.report.empty()) {
        const fs::path dir(o.report);
        fs::create_directories(dir, ec);
        // The first file that fails stops the rest. An error from creating the folder isn't looked
        // at here, because it shows up as a file that can't be opened.
        const bool ok =
            WriteFile(dir / "levels.csv", [&](std::ostream& s) { WriteLevelsCsv(s, figures); }) &&
            WriteFile(dir / "levels.json", [&](std::ostream& s) { WriteLevelsJson(s, figures, o.balance); }) &&
            WriteFile(dir / "plays.csv", [&](std::ostream& s) { WritePlaysCsv(s, results); });
        if (!ok) {
            std::cerr << "lexidrop --selfplay: cannot write the report into " << o.report << std::endl;
            return 2;
        }
        if (o.plots) DrawPlots(assets, dir);
        if (!o.quiet) std::cout << "report: " << dir.string() << std::endl;
    }

    // Goes through all levels without stopping early, so each one under the --fail-below rate gets
    // its line. A rate of 0.85 against 0.9 fails, while a rate equal to the threshold passes.
    int rc = 0;
    for (const LevelFigures& f : figures) {
        if (o.check && !MeetsTargets(f)) rc = 1;
        if (o.failBelow >= 0 && f.winRate < o.failBelow) {
            std::cerr << "level " << (f.level + 1) << ": won " << f.wins << " of " << f.plays << " plays" << std::endl;
            rc = 1;
        }
    }
    return rc;
}

}  // namespace

// Starts at 1 to pass over the program name, and needs an exact match.
bool WantsSelfPlay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--selfplay") == 0) return true;
    return false;
}

// An exception ends with 3, the same status as a batch that could not be completed, so it can't be
// mistaken for a level that missed its target.
int RunSelfPlay(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "crash: " << e.what() << std::endl;
        return 3;
    }
}
