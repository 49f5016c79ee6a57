#!/usr/bin/env python3
"""Plays thousands of levels on the real game (build it with ASan/UBSan for the real soak) and
checks after every level that the board, the balances and the saved data hold together.

A batch is one run of the game on a fresh save: a scenario script of LEVELS_PER_BATCH levels
drawn from the batch's seed. Each level: a scene change or two on the way in (main menu, level
map, a direct load), the round started, then play, and the level ends by the hidden word, by
the clock or by the self-playing player playing the round out. The play mixes the
self-playing player's moves (`selfplay K [jokers]`, game/selfplay/README.md: a few moves of
the running round at a time, at 0.1 s frames) with a random player's moves on random cells,
jokers, pauses, in-game store purchases and typed text in Turkish, emoji, bytes that are not
UTF-8 and very long lines. Every action is framed by journal lines of the balances and of
whether the round has its result (`round.over`), so the checker knows what each one did:

  - the board settled (`board.settled`: at rest and taking moves, or put away by the round's
    result): every cell that is neither blank nor concrete holds exactly one gem, a blank holds
    none, a concrete cell at most one, and the live gems are exactly those in cells (none
    outside the grid); a round that ended (the word completed, the clock) while a chain of
    refills ran puts the board away mid-chain, so that level has no rest to check;
  - no balance or count is ever negative;
  - the saved data equals the sum of what was earned and spent: a purchase takes its price and
    adds one joker (or, when the diamonds do not cover it, changes nothing), a joker spends one
    of its own kind (the self-playing player with `jokers` any of its hand), the round's
    diamonds are banked once, by the action during which its result came in (a level's end,
    or the players' moves when they ended it first), and nothing else moves a balance; a
    level's end leaves the round with its result.

    soak.py --bin build-asan/lexidrop [--levels 10000] [--seed N] [--replay SEED]

Prints each batch (seed, levels, what was played, the self-playing player's moves) and every
failure with the batch seed; the same seed (`--replay SEED`) writes the same script and plays
it again, the self-playing player's choices included (they are drawn from the game's seed).
Exit status 1 on a failure, 2 for a setup problem.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

PRICES = {"Bomb": 2000, "Lollipop": 2500, "Firework": 3000, "Hint": 4200}
STORE_BUTTON = {k: "buyButton" + k for k in PRICES}
JOKER_BUTTON = {"Bomb": "objDinamit", "Lollipop": "objLollipop", "Firework": "objFirework", "Hint": "objHand"}
BALANCES = ["Diamond", "Bomb", "Lollipop", "Firework", "Hint"]
LEVELS_PER_BATCH = 20
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def shipped_level_count():
    """How many levels the shipped world lists, so every one of them gets played."""
    text = open(os.path.join(ROOT, "assets", "world.json"), encoding="utf-8").read()
    text = "\n".join(line for line in text.splitlines() if not line.strip().startswith("//"))
    return len(json.loads(text)["levels"])


LEVEL_COUNT = shipped_level_count()
BALANCE_FIELDS = " ".join("{prefs.%s}" % k for k in BALANCES + ["Lastlevel"]) + " {player.firstDiamond} {round.over}"
INT_MAX = 2**31 - 1

TEXTS = [
    "İŞÇİ", "ığüşöç", "ĞÜŞİÖÇ", "kitap", "ŞEKER", "😀🎉", "a😀b", "👩‍👩‍👧", "e\u0301", "\u200b\u200d",
    "x" * 300, "Ş" * 500, " a  b ", "ABC123", "<>&\"'", "\\n\\t", "日本語",
]
BAD_BYTES = [b"\xff\xfe", b"\xc3", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"ok\x80ok", b"\xc0\xaf"]


class ScriptedPlayer:
    """The soak's player: the self-playing player (`selfplay K`, a few moves of the running
    round at a time, now and then with the jokers in hand) and, between its moves, a random
    player that knows nothing of the board: moves on random cells, jokers on random gems,
    pauses, the store and typing. Every line is drawn from the batch's seed, and the
    self-playing player's own draws from the game's seed, so a batch replays as it stands."""

    def __init__(self, rng):
        self.rng = rng

    def play_round(self, out, journal):
        rng = self.rng
        for _ in range(rng.randint(2, 10)):
            what = rng.random()
            if what < 0.25:
                self_play(out, journal, rng, rng.randint(1, 3))
            elif what < 0.4:
                out.append("drag %d %d %s" % (rng.randint(0, 6), rng.randint(0, 6),
                                              rng.choice(["left", "right", "up", "down"])))
                out.append("frames %d" % rng.randint(1, 40))
            elif what < 0.6:
                kind = rng.choice(list(JOKER_BUTTON))
                journal("joker", kind, ["click " + JOKER_BUTTON[kind], "frames 1",
                                        "tap %d %d" % (rng.randint(0, 4), rng.randint(0, 4)), "wait 1"])
            elif what < 0.7:
                out += ["click pauseButton", "wait 0.%d" % rng.randint(1, 5), "click pauseContinueButton", "frames 2"]
            elif what < 0.8:
                out += ["click storeButton", "frames 2"]
                for _ in range(rng.randint(1, 3)):
                    item = rng.choice(list(PRICES))
                    journal("buy", item, ["click " + STORE_BUTTON[item], "frames 2"])
                out += ["click storeCloseButton", "frames 1"]
            elif what < 0.95:
                if rng.random() < 0.3:
                    out.append(b"type " + rng.choice(BAD_BYTES) + rng.choice(TEXTS).encode())
                else:
                    out.append("type " + rng.choice(TEXTS))
                out += ["key backspace"] * rng.randint(0, 3)
                out.append(rng.choice(["submit", "frames 1", "key enter"]))
            else:
                out.append("tap %d %d" % (rng.randint(0, 4), rng.randint(0, 4)))


def self_play(out, journal, rng, moves, kind="play", arg=None):
    """The self-playing player's moves as one journalled action. It thinks a second and a half
    a move; at coarser frames it plays the same game (everything is timed in seconds) in fewer
    of them, and a change of frame time mid-cascade is a phone's too."""
    jokers = rng.random() < 0.3
    line = "selfplay %d%s" % (moves, " jokers" if jokers else "")
    journal(kind, (arg or str(moves)) + ("j" if jokers else ""), ["dt 0.1", line, "dt 0.0166667", "frames 1"])


def write_batch(seed, levels):
    """The script of one batch, and what it means to play: a list of lines (text or bytes)."""
    rng = random.Random(seed)
    out = ["prefs int policy 1", "prefs int GuideDone 1", "prefs int Diamond %d" % rng.choice([0, 5000, 20000, 2**31 - 5000]),
           "prefs int Lastlevel %d" % rng.randint(0, LEVEL_COUNT), "frames 2"]
    actions = []

    def journal(kind, arg, lines):
        out.append("say @do %d %s %s %s" % (len(actions), kind, arg, BALANCE_FIELDS))
        actions.append((kind, arg))
        out.extend(lines)
        out.append("say @done %d %s" % (len(actions) - 1, BALANCE_FIELDS))

    player = ScriptedPlayer(rng)
    played = []
    for n in range(levels):
        level = rng.randint(0, LEVEL_COUNT - 1)
        way = rng.choice(["direct", "menu", "map"])
        out.append("prefs int interstitialCount 0")
        if way == "menu":
            out += ["scene Main", "frames 2", "prefs int currentLevel %d" % level, "scene Game"]
        elif way == "map":
            out += ["scene LevelMap", "frames 3", "prefs int currentLevel %d" % level, "scene Game"]
        else:
            out += ["prefs int currentLevel %d" % level, "scene Game"]
        out += ["frames 2", "click startButton", "wait 0.3"]
        player.play_round(out, journal)
        ends = rng.choices(["answer", "clock", "player"], [0.7, 0.2, 0.1])[0]
        if ends == "player":
            # The self-playing player plays the round out: its result is the level's end, and
            # the board is checked as the result leaves it (at rest, or put away mid-chain).
            self_play(out, journal, rng, 1000, "end", "%d-player" % level)
            out.append("say @board %d {board}" % n)
        else:
            # `move` alone is not rest: the hint's cascade runs with the board open. A chain of
            # refills is 1.5 s a step and has no set length, so the wait for rest is generous; a
            # hold that outlives the rest is caught by it too (`settled` needs the board taking
            # moves). A round the players' moves already ended has its board put away: settled.
            out += ["until board.settled == true 120", "frames 1", "say @board %d {board}" % n]
            end_lines = (["answer", "until round.over == true 10"] if ends == "answer" else
                         ["dt 0.25", "until round.over == true 400", "dt 0.0166667"])
            journal("end", "%d-%s" % (level, ends), end_lines + ["frames 2"])
        out.append("say @player %d {selfplay.rounds} {selfplay.actions} {selfplay.won}" % n)
        out.append("say @level %d %s" % (n, BALANCE_FIELDS))
        played.append("%d%s" % (level + 1, {"answer": "a", "clock": "t", "player": "p"}[ends]))
        if rng.random() < 0.2:
            out += ["scene Main", "frames 2"]
    return out, actions, played


def number(text):
    if text in ("true", "false"):
        return text == "true"
    return 0 if text == "?" else int(text)


def ended_mid_chain(board):
    """The round ended (the word completed itself, or the clock) while a chain of refills ran:
    the board is put away with its holes and fills them when extra time shows it again, so
    there is no rest to check."""
    return not board.get("atRest", True) and "Result" in board.get("holds", [])


def check_board(n, board):
    faults = []
    if ended_mid_chain(board):
        return faults
    w, h = board.get("width", 0), board.get("height", 0)
    cells, blank, concrete = board.get("cells", []), board.get("blank", []), board.get("concrete", [])
    gems = 0
    for x in range(w):
        for y in range(h):
            kind = cells[x][y] if x < len(cells) and y < len(cells[x]) else None
            is_blank = bool(blank[x][y]) if x < len(blank) and y < len(blank[x]) else False
            if is_blank and kind is not None:
                faults.append("level %d: blank cell %d,%d holds a gem (%s)" % (n, x, y, kind))
            # A concrete cell starts without a gem and fills once worn down; while it stands it
            # may hold one or none.
            walled = x < len(concrete) and y < len(concrete[x]) and concrete[x][y] is not None
            if not is_blank and not walled and kind is None:
                faults.append("level %d: cell %d,%d holds no gem" % (n, x, y))
            if kind is not None:
                gems += 1
    if board.get("gemCount") != gems:
        faults.append("level %d: %s live gems for %d gems in cells (a gem outside the grid, or one cell holding two)"
                      % (n, board.get("gemCount"), gems))
    return faults


def check_output(stdout, actions):
    """Every journal pair against what its action may do; every balance at or above 0."""
    faults = []
    before = {}
    boards = levels = 0
    player = {"rounds": 0, "moves": 0, "played": 0, "won": 0}
    for line in stdout.splitlines():
        parts = line.split(" ")
        if parts[0] in ("@do", "@done", "@level"):
            vals = [number(v) for v in parts[-8:]]
            state = dict(zip(BALANCES + ["Lastlevel", "round", "over"], vals))
            for k in BALANCES:
                if state[k] < 0:
                    faults.append("%s: %s is negative" % (line[:60], k))
            if parts[0] == "@level":
                levels += 1
            elif parts[0] == "@do":
                before[int(parts[1])] = state
            else:
                k = int(parts[1])
                faults += check_action(actions[k], before.get(k), state)
        elif parts[0] == "@board":
            boards += 1
            board = json.loads(line.split(" ", 2)[2])
            faults += check_board(int(parts[1]), board)
        elif parts[0] == "@player" and parts[2] != "?":
            # `rounds` counts the game scenes the player sat at; a level it sat out shows the last one's.
            if number(parts[2]) > player["rounds"]:
                player["rounds"] = number(parts[2])
                player["played"] += 1
                player["moves"] += number(parts[3])
                player["won"] += parts[4] == "true"
    return faults, boards, levels, player


def check_action(action, a, b):
    """What an action may leave: its own effect, and the round's diamonds banked (saturating)
    when the round's result came in during it (the word completed, the clock, its end)."""
    kind, arg = action
    if a is None:
        return ["%s %s: no journal line before it" % action]
    if kind == "end" and not b["over"]:
        return ["%s %s: the round has no result after its end" % action]
    banks = not a["over"] and b["over"]

    def bank(s):
        return dict(s, Diamond=min(s["Diamond"] + b["round"], INT_MAX)) if banks else s

    def buy(s):
        if s["Diamond"] < PRICES[arg] or s[arg] >= INT_MAX:
            return None
        return dict(s, Diamond=s["Diamond"] - PRICES[arg], **{arg: s[arg] + 1})

    start = {k: a[k] for k in BALANCES}
    if kind == "buy":
        # Banked before the purchase or after it: the two orders differ only near the cap.
        bought = [x for x in (buy(bank(start)), buy(start) and bank(buy(start))) if x]
        # The store refuses nothing the balance covers, unless the round's result has put the
        # store button away before it opened.
        outcomes = bought + ([bank(start)] if not bought or a["over"] or banks else [])
    elif kind == "joker":
        outcomes = [bank(start)] + ([bank(dict(start, **{arg: start[arg] - 1}))] if start[arg] > 0 else [])
    else:  # the self-playing player's moves, and the level's end
        outcomes = [bank(start)]
    # The self-playing player with its jokers may spend any of them, one a use.
    free = set(JOKER_BUTTON) if arg.endswith("j") else set()
    for want in outcomes:
        if all(b[k] == want[k] or (k in free and b[k] <= want[k]) for k in BALANCES):
            return []
    moved = {k: b[k] - a[k] for k in BALANCES if b[k] != a[k]}
    return ["%s %s moved %s (balances before %s, after %s)" % (kind, arg, moved or "nothing", a, b)]


def run_batch(binary, seed, levels, work, env, timeout):
    lines, actions, played = write_batch(seed, levels)
    script = os.path.join(work, "soak-%d.txt" % seed)
    with open(script, "wb") as f:
        for l in lines:
            f.write((l if isinstance(l, bytes) else l.encode()) + b"\n")
    data = os.path.join(work, "save-%d" % seed)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    try:
        r = subprocess.run([binary, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script],
                           capture_output=True, env=env, timeout=timeout)
    except subprocess.TimeoutExpired:
        return ["the batch did not finish in %d s (a hang?)" % timeout], played, 0, 0, None, script
    out = r.stdout.decode("utf-8", "replace")
    err = r.stderr.decode("utf-8", "replace")
    faults, boards, done, player = check_output(out, actions)
    # The self-playing player gives a round back only when the board stopped taking moves.
    faults += ["the self-playing player stopped: " + l.split("selfplay: ", 1)[1]
               for l in err.splitlines() if "selfplay: " in l and l.startswith("note:")]
    if r.returncode != 0:
        lines = [l for l in err.strip().splitlines() if "dropped" not in l]
        tail = "\n    ".join(lines[-25:])
        failed = re.findall(r"^expect failed: .*$", out, re.M)
        faults.insert(0, "the game ended with status %d:\n    %s" % (r.returncode, "\n    ".join(failed[:5]) or tail))
    elif done != levels:
        faults.append("%d of %d levels reported" % (done, levels))
    if not faults:
        shutil.rmtree(data, ignore_errors=True)
        os.remove(script)
    return faults, played, boards, done, player, script


def player_summary(p):
    if not p:
        return "the self-playing player's moves unknown"
    return "the self-playing player made %d moves in %d levels (%d of them won on its result)" % (
        p["moves"], p["played"], p["won"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True)
    ap.add_argument("--levels", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=None, help="seed of the first batch (default: random)")
    ap.add_argument("--replay", type=int, default=None, help="play one batch again from its seed")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=int, default=900)
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        print("soak: %s is not an executable" % args.bin, file=sys.stderr)
        return 2
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.setdefault("ASAN_OPTIONS", "abort_on_error=1:halt_on_error=1:detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "abort_on_error=1:halt_on_error=1:print_stacktrace=1")
    work = tempfile.mkdtemp(prefix="lexidrop-soak-")
    if args.replay is not None:
        batches = [(args.replay, LEVELS_PER_BATCH)]
    else:
        first = args.seed if args.seed is not None else random.randrange(1 << 30)
        full, rest = divmod(args.levels, LEVELS_PER_BATCH)
        batches = [(first + i, LEVELS_PER_BATCH) for i in range(full)] + ([(first + full, rest)] if rest else [])
        print("soak: %d levels in %d batches from seed %d on %s" % (args.levels, len(batches), first, args.bin),
              flush=True)
    started = time.time()
    failed = []
    total_levels = total_boards = 0
    total_player = {"played": 0, "moves": 0, "won": 0}
    procs = []
    # A few batches at a time; each is its own game on its own save.
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, n in batches:
            procs.append((seed, pool.submit(run_batch, args.bin, seed, n, work, env, args.timeout)))
        for seed, fut in procs:
            faults, played, boards, done, player, script = fut.result()
            total_levels += done
            total_boards += boards
            for k in total_player:
                total_player[k] += player[k] if player else 0
            print("soak: batch %d: %d levels (%s), %s%s"
                  % (seed, done, " ".join(played), player_summary(player), "" if not faults else " FAILED"), flush=True)
            if faults:
                failed.append(seed)
                for f in faults[:10]:
                    print("  " + f)
                print("  replay: %s --bin %s --replay %d   (script kept: %s)"
                      % (sys.argv[0], args.bin, seed, script), flush=True)
    print("soak: %d levels played, %d boards checked at rest, %s, %d batches failed, %.0f s"
          % (total_levels, total_boards, player_summary(total_player), len(failed), time.time() - started))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
