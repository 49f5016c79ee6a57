#!/usr/bin/env python3
"""Draws the balance report's plots from the levels.json that `lexidrop --selfplay --report DIR` writes.

    plot_balance.py DIR     writes DIR/difficulty.png and DIR/stars.png

difficulty.png is the world's difficulty curve: the share of plays won, and the clock seconds the
player used (median, with the 10th to 90th percentile as a band) against each level's time and a
third of it, level by level, with the targets drawn in. stars.png shows how the plays of each level ended: lost, or won with
one, two or three stars.
"""
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

WON = "#2e9e5b"
LOST = "#c8553d"
STAR_COLOURS = ["#c8553d", "#f2c14e", "#f49d37", "#5b8e7d"]
STAR_LABELS = ["lost", "1 star", "2 stars", "3 stars"]


def load(directory):
    with open(os.path.join(directory, "levels.json"), encoding="utf-8") as f:
        return json.load(f)


def level_ticks(ax, numbers):
    step = 1 if len(numbers) <= 20 else 5
    ax.set_xticks([n for n in numbers if n == numbers[0] or n % step == 0])
    ax.set_xlim(numbers[0] - 0.6, numbers[-1] + 0.6)


def difficulty(report, path):
    levels = report["levels"]
    n = [lv["level"] for lv in levels]
    win = [100.0 * lv["winRate"] for lv in levels]
    median = [lv["timeUsed"]["median"] for lv in levels]
    low = [lv["timeUsed"]["p10"] for lv in levels]
    high = [lv["timeUsed"]["p90"] for lv in levels]
    budget = [lv["time"] for lv in levels]
    third = [t * report["targets"]["medianShare"] for t in budget]
    target_win = 100.0 * report["targets"]["winRate"]

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 5.8), sharex=True,
                                      gridspec_kw={"height_ratios": [1, 1.6]})
    colours = [WON if w >= target_win else LOST for w in win]
    top.bar(n, win, color=colours, width=0.75)
    top.axhline(target_win, color="#555555", linestyle="--", linewidth=1)
    top.set_ylim(min(80.0, min(win) - 5.0), 100.5)
    top.set_ylabel("won (% of plays)")
    top.set_title("The difficulty curve: %d plays a level, player of skill %.2f"
                  % (report["playsPerLevel"], report["player"]["skill"]))

    bottom.step(n, budget, where="mid", color="#888888", linewidth=1.2, label="the level's time")
    bottom.step(n, third, where="mid", color="#888888", linewidth=1, linestyle="--",
                label="a third of it (three stars; the median's floor)")
    bottom.fill_between(n, low, high, color="#7b6fd0", alpha=0.25, linewidth=0, label="10th to 90th percentile")
    bottom.plot(n, median, color="#4b3fa8", marker="o", markersize=3, linewidth=1.6, label="median time used")
    bottom.set_ylim(0, max(budget) * 1.08)
    bottom.set_ylabel("clock seconds")
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left", fontsize=8, frameon=False, ncol=2)
    level_ticks(bottom, n)
    for ax in (top, bottom):
        ax.grid(axis="y", color="#dddddd", linewidth=0.6)
        ax.set_axisbelow(True)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def stars(report, path):
    levels = report["levels"]
    n = [lv["level"] for lv in levels]
    keys = ["lost", "one", "two", "three"]
    shares = [[100.0 * lv["stars"][k] / max(lv["plays"], 1) for lv in levels] for k in keys]
    fig, ax = plt.subplots(figsize=(10, 3.4))
    bottom = [0.0] * len(n)
    for share, colour, label in zip(shares, STAR_COLOURS, STAR_LABELS):
        ax.bar(n, share, bottom=bottom, color=colour, width=0.8, label=label)
        bottom = [b + s for b, s in zip(bottom, share)]
    ax.set_ylim(0, 100)
    ax.set_ylabel("plays (%)")
    ax.set_xlabel("level")
    ax.set_title("How the plays ended, level by level")
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.22), ncol=4, fontsize=8, frameon=False)
    level_ticks(ax, n)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    directory = argv[1]
    try:
        report = load(directory)
    except (OSError, ValueError) as e:
        print("plot_balance: cannot read %s/levels.json: %s" % (directory, e), file=sys.stderr)
        return 2
    if not report.get("levels"):
        print("plot_balance: the report lists no levels", file=sys.stderr)
        return 2
    difficulty(report, os.path.join(directory, "difficulty.png"))
    stars(report, os.path.join(directory, "stars.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
