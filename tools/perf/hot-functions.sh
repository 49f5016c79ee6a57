#!/usr/bin/env bash
# Writes app/hot-functions.txt: the game's functions that run when a player starts it (the first
# start ever and a later one), sits on the menu and plays tools/perf/round.txt, found by running
# build/lexidrop under valgrind's callgrind in its own Xvfb. The game is linked with these first
# (app/CMakeLists.txt), so the code a run touches lies together: the kernel maps a program's
# code around each page it reads, and scattered code makes nearly all of it resident.
# A list gone stale only costs memory: functions it misses land among the cold ones.
# Usage: tools/perf/hot-functions.sh (after `make build`; needs valgrind and xvfb).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$root/build/lexidrop
list=$root/app/hot-functions.txt
[ -x "$bin" ] || { echo "hot-functions: build first (make build)" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "hot-functions: needs valgrind" >&2; exit 2; }

. "$here/own-xvfb.sh"
own_world || exit 2
grind() {
  local name=$1 seconds=$2
  shift 2
  # Under callgrind the game runs many times slower; the menu runs are stopped after a while,
  # the round ends by itself.
  (cd "$here" && timeout -s INT "$seconds" valgrind --tool=callgrind --demangle=no --dump-instr=no \
    --compress-strings=no --compress-pos=no --callgrind-out-file="$work/$name.out" "$bin" "$@" \
    > "$work/$name.log" 2>&1) || true
}
grind first 40 --data-dir "$work/save"
grind again 20 --data-dir "$work/save"
rm -rf "$work/save"
grind round 300 --data-dir "$work/save" --script "$here/round.txt"

# The game's own functions, each once, in the order the runs first list them; callgrind marks
# a function's recursive calls with 'N, which names no symbol.
awk -v bin="$bin" '
  /^ob=/ { ours = (substr($0, 4) == bin) }
  /^fn=/ && ours { n = substr($0, 4); sub(/'"'"'[0-9]+$/, "", n); if (n !~ /^0x/ && !(n in seen)) { seen[n] = 1; print n } }
' "$work/first.out" "$work/again.out" "$work/round.out" > "$work/hot.txt"
count=$(wc -l < "$work/hot.txt")
[ "$count" -gt 100 ] || { echo "hot-functions: only $count functions seen; the runs failed? (see $work)" >&2; exit 1; }
mv "$work/hot.txt" "$list"
echo "hot-functions: $count functions in $list" >&2
