#!/usr/bin/env bash
# Measures Lexidrop the way a player's machine runs it, in a 540x960 window under its own
# Xvfb with SDL's pure software renderer, and prints the figures as a table beside their
# goals. Each figure is the median of PERF_RUNS runs (default 3), taken in turn:
#   menu:  the game started on a fresh save and left on the main menu (idle CPU), then started
#          again on that save to time a start after the first (the first ever paints what it
#          shows and sets the save up; later ones read both back);
#   bare:  tools/perf/baresdl right after, timed the same way: SDL's start, a window, one
#          clear and one present, what SDL alone costs on this machine (a row without a goal);
#   round: tools/perf/round.txt in a window: the start panel, the running board untouched,
#          then 20 drags in 10 s (idle and busy CPU, memory growth, peak memory);
#   level: tools/perf/level.txt headless: 60 s of one level, the whole process timed.
# tools/perf/perfwatch does the watching (window and first picture through X DAMAGE, CPU and
# memory from /proc at marks). Raw output lands in OUT_DIR (default out/perf).
# Exit status: 0 when every figure meets its goal, 1 when one does not, 2 when it cannot run.
# Usage: tools/perf/perf.sh [OUT_DIR]; needs `make build` and xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:-$root/out/perf}" && cd "${1:-$root/out/perf}" && pwd)
bin=$root/build/lexidrop
watch=$root/build/tools/perf/perfwatch
bare=$root/build/tools/perf/baresdl
runs=${PERF_RUNS:-3}
idle=10

[ -x "$bin" ] || { echo "perf: build first (make build)" >&2; exit 2; }
[ -x "$watch" ] || { echo "perf: $watch was not built (needs libx11-dev and libxdamage-dev)" >&2; exit 2; }

. "$here/own-xvfb.sh"
own_world "$out/xvfb.log" || exit 2

for r in $(seq "$runs"); do
  echo "perf: run $r of $runs" >&2
  rm -rf "$work/save" "$XDG_CACHE_HOME"
  "$watch" --xserver-pid "$xvfb" --mark "2:menu" --mark "$((2 + idle)):menu_end" --stop "$((2 + idle)).2" \
    -- "$bin" --data-dir "$work/save" > "$out/menu-$r.txt" 2> "$out/menu-$r.log"
  "$watch" --stop 1.5 -- "$bin" --data-dir "$work/save" > "$out/again-$r.txt" 2> "$out/again-$r.log"
  if [ -x "$bare" ]; then "$watch" --stop 1.5 -- "$bare" > "$out/bare-$r.txt" 2> "$out/bare-$r.log"; else : > "$out/bare-$r.txt"; fi
  rm -rf "$work/save"
  (cd "$here" && "$watch" --xserver-pid "$xvfb" -- "$bin" --data-dir "$work/save" --script "$here/round.txt") \
    > "$out/round-$r.txt" 2> "$out/round-$r.log"
  rm -rf "$work/save"
  (cd "$here" && SDL_VIDEODRIVER=dummy "$watch" --no-x -- "$bin" --headless --data-dir "$work/save" \
    --script "$here/level.txt") > "$out/level-$r.txt" 2> "$out/level-$r.log"
done

# field FILE EVENT KEY [MARK]: the KEY=value of the first EVENT line (of mark MARK).
field() {
  awk -v ev="$2" -v key="$3" -v name="${4:-}" '
    $1 == ev { ok = (name == ""); v = "";
               for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "name" && kv[2] == name) ok = 1; if (kv[1] == key) v = kv[2] }
               if (ok && v != "") { print v; exit } }' "$1"
}
# between FILE FROM TO KEY: KEY at mark TO minus KEY at mark FROM, per IDLE seconds of mark time.
per_idle() {
  local a b ta tb
  a=$(field "$1" mark "$4" "$2"); b=$(field "$1" mark "$4" "$3")
  ta=$(field "$1" mark t "$2"); tb=$(field "$1" mark t "$3")
  [ -n "$a" ] && [ -n "$b" ] && [ -n "$ta" ] && [ -n "$tb" ] || { echo "nan"; return; }
  awk -v a="$a" -v b="$b" -v ta="$ta" -v tb="$tb" -v s="$idle" 'BEGIN { printf "%.3f", (b - a) * s / (tb - ta) }'
}
per_second() {
  local a b ta tb
  a=$(field "$1" mark "$4" "$2"); b=$(field "$1" mark "$4" "$3")
  ta=$(field "$1" mark t "$2"); tb=$(field "$1" mark t "$3")
  [ -n "$a" ] && [ -n "$b" ] && [ -n "$ta" ] && [ -n "$tb" ] || { echo "nan"; return; }
  awk -v a="$a" -v b="$b" -v ta="$ta" -v tb="$tb" 'BEGIN { printf "%.1f", (b - a) / (tb - ta) }'
}
scaled() { [ -n "$1" ] && awk -v v="$1" -v k="$2" 'BEGIN { printf "%.1f", v * k }' || echo "nan"; }

# One row of figures per run: name|unit|goal (<= N, or "-" for none)|value per run...
declare -A row
names=(first_picture first_bare first_ever window startup_cpu peak_mb growth_kb cpu_menu cpu_start cpu_board cpu_play
       level_cpu level_wall fps_menu fps_start fps_board fps_play xcpu_start xcpu_board xcpu_play)
for r in $(seq "$runs"); do
  m=$out/menu-$r.txt; a=$out/again-$r.txt; g=$out/round-$r.txt; l=$out/level-$r.txt
  row[first_picture]+=" $(scaled "$(field "$a" picture t)" 1000)"
  row[first_bare]+=" $(scaled "$(field "$out/bare-$r.txt" picture t)" 1000)"
  row[first_ever]+=" $(scaled "$(field "$m" picture t)" 1000)"
  row[window]+=" $(scaled "$(field "$m" window t)" 1000)"
  row[startup_cpu]+=" $(scaled "$(field "$m" mark cpu menu)" 1000)"
  # The highest of every mark's high-water mark and the kernel's figure at exit.
  peak=$(awk '{ for (i = 2; i <= NF; i++) { split($i, kv, "="); if ((kv[1] == "hwm_kb" || kv[1] == "maxrss_kb") && kv[2] + 0 > p) p = kv[2] + 0 } }
              END { if (p > 0) printf "%.1f", p / 1024; else print "nan" }' "$m" "$g")
  row[peak_mb]+=" $peak"
  row[growth_kb]+=" $(per_idle "$g" board board_end rss_kb)"
  row[cpu_menu]+=" $(per_idle "$m" menu menu_end cpu)"
  row[cpu_start]+=" $(per_idle "$g" start start_end cpu)"
  row[cpu_board]+=" $(per_idle "$g" board board_end cpu)"
  row[cpu_play]+=" $(per_idle "$g" play play_end cpu)"
  row[level_cpu]+=" $(field "$l" exit cpu)"
  row[level_wall]+=" $(field "$l" exit t)"
  row[fps_menu]+=" $(per_second "$m" menu menu_end frames)"
  row[fps_start]+=" $(per_second "$g" start start_end frames)"
  row[fps_board]+=" $(per_second "$g" board board_end frames)"
  row[fps_play]+=" $(per_second "$g" play play_end frames)"
  row[xcpu_start]+=" $(per_idle "$g" start start_end xcpu)"
  row[xcpu_board]+=" $(per_idle "$g" board board_end xcpu)"
  row[xcpu_play]+=" $(per_idle "$g" play play_end xcpu)"
done

declare -A label=(
  [first_picture]="first frame on screen (ms from exec)" [first_bare]="first frame, bare SDL program (ms)"
  [first_ever]="first frame, first start ever (ms)"
  [window]="window mapped (ms from exec)"
  [startup_cpu]="CPU until the menu is idle (ms)" [peak_mb]="peak memory, RSS (MB)"
  [growth_kb]="memory growth, untouched board (kB per 10 s)" [cpu_menu]="CPU, main menu untouched (s per 10 s)"
  [cpu_start]="CPU, start panel untouched (s per 10 s)" [cpu_board]="CPU, running board untouched (s per 10 s)"
  [cpu_play]="CPU, 20 drags in 10 s (s per 10 s)" [level_cpu]="60 s level headless, whole process (CPU s)"
  [level_wall]="60 s level headless, whole process (wall s)" [fps_menu]="frames presented per s, main menu"
  [fps_start]="frames presented per s, start panel" [fps_board]="frames presented per s, board untouched"
  [fps_play]="frames presented per s, during play" [xcpu_start]="X server CPU, start panel (s per 10 s)"
  [xcpu_board]="X server CPU, board untouched (s per 10 s)" [xcpu_play]="X server CPU, during play (s per 10 s)")
declare -A goal=([first_picture]=35 [peak_mb]=24 [growth_kb]=64 [cpu_menu]=0.15 [cpu_start]=0.3 [cpu_board]=0.15
                 [cpu_play]=0.5 [level_cpu]=0.1)

{
  printf '%-48s %-26s %9s %8s  %s\n' "figure (median of $runs runs)" "runs" "median" "goal" "met"
  for n in "${names[@]}"; do
    vals=${row[$n]}
    med=$(echo "$vals" | tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    g=${goal[$n]:-}
    met="-"
    if [ -n "$g" ]; then
      if awk -v m="$med" -v g="$g" 'BEGIN { exit !(m == m + 0 && m <= g) }'; then met="yes"; else met="NO"; failed=1; fi
      g="<= $g"
    fi
    printf '%-48s %-26s %9s %8s  %s\n' "${label[$n]}" "${vals# }" "$med" "${g:--}" "$met"
  done
} | tee "$out/table.txt"
# The pipe ran in a subshell: read the verdict back from the table.
grep -q ' NO$' "$out/table.txt" && exit 1
exit 0
