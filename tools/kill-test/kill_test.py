#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it buys, claims, banks and saves,
and checks after every kill that the save opens, passes SQLite's integrity check and that no
value moved without its counterpart.

Each round: a short run reads the saved data (the "probe"); a scenario script is written from
that state (main-menu store purchases, milestone claims, a level completed and banked, in-game
store purchases); the game plays it and is killed after a random delay. The script prints a
journal line before and after every action (`@do K ...`, `@done K <balances>`), and output is
flushed line by line, so after the kill the checker knows which actions finished and which one
was in flight. The saved balances must then be those after the last finished action, or those
the action in flight would leave once whole; anything in between is a half-made change.

    kill_test.py --bin build/lexidrop [--kills 1000] [--seed N] [--keep DIR]

Exit status 0 when every kill left a sound save, 1 with every failure named (and its script,
journal and the save as it was before the run kept under --keep, default a temporary folder
that is printed), 2 for a setup problem.
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
STATIONS_FILE = os.path.join(HERE, "stations.json")
BALANCES = ["Diamond", "Bomb", "Lollipop", "Firework", "Hint"]
PRICES = {"Bomb": 2000, "Lollipop": 2500, "Firework": 3000, "Hint": 4200}
BUY_BUTTON = {k: "buyButton" + k for k in PRICES}
# What a first run writes when a key is missing (the game's own defaults).
DEFAULTS = {"Diamond": 0, "Bomb": 2, "Lollipop": 2, "Firework": 2, "Hint": 2, "Lastlevel": 0}
INT_MAX = 2**31 - 1
# A fresh save every so many rounds, so kills land in first runs and in early claims too.
FRESH_EVERY = 15

with open(STATIONS_FILE) as f:
    STATIONS = json.load(f)["stations"]
STATION_KEYS = ["Station%d" % i for i in range(len(STATIONS))]
STATE_KEYS = BALANCES + ["Lastlevel"] + STATION_KEYS


def add(balance, amount):
    return min(balance + amount, INT_MAX)


def parse_value(text, key):
    if text == "?":
        return DEFAULTS.get(key, 0)
    return int(text)


def state_from_prefs(prefs):
    s = {}
    for k in STATE_KEYS:
        v = prefs.get(k, DEFAULTS.get(k, 0))
        s[k] = v if isinstance(v, int) else None
    return s


def journal_state_fields():
    return " ".join("{prefs.%s}" % k for k in STATE_KEYS)


def progress_faults(prefs):
    """Every level below Lastlevel was completed here, in order: each has its score and stars."""
    faults = []
    last = prefs.get("Lastlevel", 0)
    if not isinstance(last, int):
        return ["Lastlevel is not a number: %r" % (last,)]
    for level in range(last):
        if "%d_Score" % level not in prefs:
            faults.append("level %d is passed (Lastlevel %d) but has no %d_Score" % (level + 1, last, level))
        if not any("%d_Star%d" % (level, n) in prefs for n in (1, 2, 3)):
            faults.append("level %d is passed (Lastlevel %d) but has no star key" % (level + 1, last))
    for k in BALANCES:
        v = prefs.get(k, 0)
        if isinstance(v, int) and v < 0:
            faults.append("%s is negative: %d" % (k, v))
    return faults


class Plan:
    """A script and, for each of its actions, what it does to the saved state."""

    def __init__(self):
        self.lines = ["rewards " + STATIONS_FILE, "prefs int policy 1", "prefs int GuideDone 1"]
        self.actions = []  # (kind, arg, effect(state) -> state)

    def action(self, kind, arg, script_lines, effect, settle=None):
        k = len(self.actions)
        self.actions.append((kind, arg, effect))
        self.lines.append("say @do %d %s %s {player.firstDiamond}" % (k, kind, arg))
        self.lines.extend(script_lines)
        if settle:
            self.lines.extend(settle)
        self.lines.append("say @done %d %s" % (k, journal_state_fields()))


def buy_effect(item):
    def effect(s, _journal):
        s = dict(s)
        if s["Diamond"] >= PRICES[item] and s[item] < INT_MAX:
            s["Diamond"] -= PRICES[item]
            s[item] += 1
        return s
    return effect


def claim_effect(index):
    def effect(s, _journal):
        s = dict(s)
        st = STATIONS[index]
        if s["Station%d" % index] != 1 and s["Lastlevel"] >= st.get("neededLevel", 0):
            s["Station%d" % index] = 1
            s["Diamond"] = add(s["Diamond"], st.get("rewardDiamond", 0))
            for k in ("Bomb", "Lollipop", "Firework", "Hint"):
                s[k] = add(s[k], st.get("reward" + k, 0))
        return s
    return effect


def bank_effect(level):
    def effect(s, round_diamonds):
        s = dict(s)
        s["Diamond"] = add(s["Diamond"], round_diamonds)
        s["Lastlevel"] = max(s["Lastlevel"], level + 1)
        return s
    return effect


def grant_effect(amount):
    def effect(s, _journal):
        s = dict(s)
        s["Diamond"] = amount
        return s
    return effect


def make_plan(s, rng, level_count):
    p = Plan()
    s = dict(s)

    def buys(where_button_prefix, count):
        nonlocal s
        for _ in range(count):
            items = [k for k in PRICES if s["Diamond"] >= PRICES[k]]
            if not items:
                return
            item = rng.choice(items)
            p.action("buy", item, ["click " + BUY_BUTTON[item]], buy_effect(item), ["frames 2"])
            s = buy_effect(item)(s, 0)

    segments = rng.sample(["menu-store", "claim", "level"], rng.randint(1, 3))
    for seg in segments:
        if s["Diamond"] < 4200 and rng.random() < 0.5:
            amount = rng.choice([4200, 9000, 20000, INT_MAX - 1000])
            p.action("grant", amount, ["prefs int Diamond %d" % amount], grant_effect(amount))
            s = grant_effect(amount)(s, 0)
        if seg == "menu-store":
            p.lines += ["scene Main", "frames 2", "click mainStoreButton", "frames 2"]
            buys("main", rng.randint(1, 4))
            p.lines += ["click mainStoreCloseButton", "frames 1"]
        elif seg == "claim":
            open_ = [i for i, st in enumerate(STATIONS)
                     if s["Station%d" % i] != 1 and s["Lastlevel"] >= st.get("neededLevel", 0)]
            if not open_:
                continue
            p.lines += ["scene Main", "frames 2", "click mainRewardsButton", "frames 20"]
            # One claim a visit: while a claim's pop-ups play, the other stations wait.
            i = rng.choice(open_)
            p.action("claim", i, ["click claimButton%d" % i], claim_effect(i), ["frames 2"])
            s = claim_effect(i)(s, 0)
            p.lines += ["wait 0.%d" % rng.randint(1, 9), "click rewardsCloseButton", "frames 1"]
        else:
            level = min(s["Lastlevel"], level_count - 1)
            # No interstitial comes up over the board: the ads are not what is tested here.
            p.lines += ["prefs int currentLevel %d" % level, "prefs int interstitialCount 0", "scene Game", "frames 2", "click startButton",
                        "wait 0.5"]
            for _ in range(rng.randint(0, 6)):
                p.lines.append("drag %d %d %s" % (rng.randint(0, 4), rng.randint(0, 4),
                                                  rng.choice(["left", "right", "up", "down"])))
                p.lines.append("frames %d" % rng.randint(5, 40))
            if rng.random() < 0.6:
                p.lines += ["click storeButton", "frames 2"]
                buys("game", rng.randint(1, 3))
                p.lines += ["click storeCloseButton", "frames 1"]
            # The round's diamonds are read when the action is noted: a cascade still running
            # would earn more before the banking, so the board must rest first.
            p.lines += ["until board.atRest == true 60"]
            p.action("bank", level, ["answer"], bank_effect(level),
                     ["until ui.shown has roundCompleted 5", "frames 2"])
            s = bank_effect(level)(s, 0)
    return p


class Failure(Exception):
    pass


def run_probe(binary, data, env):
    """Starts the game on the save, as a player would, and reads every saved key."""
    probe = os.path.join(data, "..", "probe.txt")
    with open(probe, "w") as f:
        f.write("rewards %s\nframes 2\ndump\n" % STATIONS_FILE)
    try:
        r = subprocess.run([binary, "--headless", "--data-dir", data, "--script", probe],
                           capture_output=True, text=True, errors="replace", env=env, timeout=120)
    except subprocess.TimeoutExpired:
        # A game that hangs on the save after a kill is a finding like any other, with its seed.
        raise Failure("the game did not finish opening the save within 120 s after the kill")
    if r.returncode != 0:
        raise Failure("the game did not start on the save after the kill (status %d): %s"
                      % (r.returncode, (r.stderr or r.stdout).strip()[-400:]))
    if "corrupt" in r.stderr.lower() or glob.glob(os.path.join(data, "*corrupt*")):
        raise Failure("the save was found corrupt after the kill: %s" % r.stderr.strip()[-400:])
    dump = None
    for line in r.stdout.splitlines():
        if line.startswith("{"):
            dump = json.loads(line)
    if dump is None:
        raise Failure("the probe printed no dump")
    return dump.get("prefs", {})


def integrity(data, scratch):
    """SQLite's own full integrity check, on a copy so the game later opens the file as the kill left it."""
    db = os.path.join(data, "lexidrop.db")
    if not os.path.exists(db):
        return  # killed before the first write: a fresh installation next time
    copy = os.path.join(scratch, "check")
    shutil.rmtree(copy, ignore_errors=True)
    os.makedirs(copy)
    for suffix in ("", "-wal", "-journal"):
        if os.path.exists(db + suffix):
            shutil.copy(db + suffix, os.path.join(copy, "lexidrop.db" + suffix))
    con = sqlite3.connect(os.path.join(copy, "lexidrop.db"))
    try:
        rows = con.execute("PRAGMA integrity_check").fetchall()
    finally:
        con.close()
    if rows != [("ok",)]:
        raise Failure("SQLite integrity check: %s" % rows[:5])


def check_journal(plan, journal, before, after):
    """The saved state after the kill against what the finished actions and the one in flight allow."""
    cur = before
    done = {}
    started = []
    for line in journal:
        parts = line.split()
        if parts[0] == "@do":
            started.append((int(parts[1]), int(parts[-1]) if parts[-1].lstrip("-").isdigit() else 0))
        elif parts[0] == "@done":
            k = int(parts[1])
            done[k] = {key: parse_value(v, key) for key, v in zip(STATE_KEYS, parts[2:])}
    for k, round_diamonds in started:
        kind, arg, effect = plan.actions[k]
        want = effect(cur, round_diamonds)
        if k in done:
            if done[k] != want:
                raise Failure("action %d (%s %s) left %s, expected %s" % (k, kind, arg, diff(done[k], want), diff(want, done[k])))
            cur = done[k]
            continue
        if after == cur or after == want:
            return kind
        raise Failure("killed during action %d (%s %s): the save holds %s; whole it would be %s, untouched %s"
                      % (k, kind, arg, diff(after, want), diff(want, after), diff(cur, after)))
    if after != cur:
        raise Failure("after the last finished action the save changed: %s instead of %s" % (diff(after, cur), diff(cur, after)))
    return "between"


def diff(a, b):
    return "{" + ", ".join("%s=%s" % (k, a[k]) for k in STATE_KEYS if a.get(k) != b.get(k)) + "}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True)
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--keep", default=None, help="folder for failures (default: a temporary one)")
    ap.add_argument("--assets", default=None)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    if not os.access(args.bin, os.X_OK):
        print("kill-test: %s is not an executable" % args.bin, file=sys.stderr)
        return 2
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(prefix="lexidrop-kill-")
    keep = args.keep or os.path.join(work, "failures")
    level_count = 10
    extra = ["--assets", args.assets] if args.assets else []
    print("kill-test: %d kills, seed %d (replay with --seed %d)" % (args.kills, seed, seed), flush=True)

    failures = 0
    in_flight = {}
    full_runs = 0
    run_time = 1.5  # seconds a whole script takes, learnt from runs that end before their kill
    data = None
    prefs = {}
    started = time.time()
    try:
        for n in range(args.kills):
            if n % FRESH_EVERY == 0:
                data = os.path.join(work, "save%d" % n)
                os.makedirs(data)
                prefs = {}
            before = state_from_prefs(prefs)
            plan = make_plan(before, rng, level_count)
            script = os.path.join(work, "run.txt")
            with open(script, "w") as f:
                f.write("\n".join(plan.lines) + "\n")
            snapshot = os.path.join(work, "before")
            shutil.rmtree(snapshot, ignore_errors=True)
            shutil.copytree(data, snapshot)
            run_seed = rng.randrange(1 << 30)
            delay = rng.uniform(0.0, run_time * 1.1)
            # Output goes to files: a full pipe would stall the game in a write, and every kill
            # would land there instead of at a random moment of its work.
            out_path, err_path = os.path.join(work, "run.out"), os.path.join(work, "run.err")
            with open(out_path, "wb") as out_file, open(err_path, "wb") as err_file:
                proc = subprocess.Popen([args.bin, "--headless", "--seed", str(run_seed), "--data-dir", data,
                                         "--script", script] + extra,
                                        stdout=out_file, stderr=err_file, env=env)
                t0 = time.time()
                killed = True
                try:
                    proc.wait(timeout=delay)
                    killed = False
                    run_time = 0.8 * run_time + 0.2 * (time.time() - t0)
                    full_runs += 1
                except subprocess.TimeoutExpired:
                    proc.send_signal(signal.SIGKILL)
                    proc.wait()
                    # Still running at the end of the estimate: a slow machine or build (ASan)
                    # takes longer, so later kills spread over the whole run, not just its start.
                    if delay >= run_time:
                        run_time *= 1.25
            with open(out_path, "rb") as f:
                out = f.read().decode("utf-8", "replace")
            with open(err_path, "rb") as f:
                err = f.read().decode("utf-8", "replace")
            journal = [l for l in out.splitlines() if l.startswith("@do ") or l.startswith("@done ")]
            try:
                if "is not shown" in err:
                    raise Failure("the script clicked a control that was not there: %s"
                                  % [l for l in err.splitlines() if "is not shown" in l][:3])
                if not killed and proc.returncode != 0:
                    raise Failure("the script failed without a kill (status %d): %s"
                                  % (proc.returncode, (err or out).strip()[-600:]))
                integrity(data, work)
                prefs = run_probe(args.bin, data, env)
                after = state_from_prefs(prefs)
                faults = progress_faults(prefs)
                if faults:
                    raise Failure("; ".join(faults))
                where = check_journal(plan, journal, before, after)
                in_flight[where if killed else "not killed"] = in_flight.get(where if killed else "not killed", 0) + 1
            except Failure as e:
                failures += 1
                case = os.path.join(keep, "kill%d" % n)
                os.makedirs(case, exist_ok=True)
                shutil.copy(script, os.path.join(case, "script.txt"))
                shutil.copytree(snapshot, os.path.join(case, "save-before"), dirs_exist_ok=True)
                shutil.copytree(data, os.path.join(case, "save-after"), dirs_exist_ok=True)
                with open(os.path.join(case, "journal.txt"), "w") as f:
                    f.write(out + "\n--- stderr\n" + err)
                print("kill-test: FAIL kill %d (killed after %.3f s, run seed %d): %s\n  replay: %s --headless --seed %d "
                      "--data-dir COPY-OF-%s --script %s  (kill after %.3f s)"
                      % (n, delay, run_seed, e, args.bin, run_seed, os.path.join(case, "save-before"),
                         os.path.join(case, "script.txt"), delay), flush=True)
                # Go on from a fresh save: the broken one would only repeat the same finding.
                data = os.path.join(work, "save%d-fresh" % n)
                os.makedirs(data)
                prefs = {}
    finally:
        if failures == 0 and not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    kinds = ", ".join("%s %d" % kv for kv in sorted(in_flight.items()))
    print("kill-test: %d kills in %.0f s, %d failures; the kill came during: %s"
          % (args.kills, time.time() - started, failures, kinds or "-"))
    if failures:
        print("kill-test: failures kept in %s" % keep)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
