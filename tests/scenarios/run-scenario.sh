#!/usr/bin/env bash
# run-scenario.sh BINARY SCRIPT EXPECTED_EXIT: plays the script headless on a fresh data folder.
set -u
bin=$1 script=$2 want=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(cd "$data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --seed 7 --data-dir "$data" --script "$script" 2>&1)
rc=$?
if [ "$rc" != "$want" ]; then
  printf '%s\n' "$out" | tail -40
  echo "exit status $rc, wanted $want"
  exit 1
fi
# A failing script must say which line failed.
if [ "$want" = 1 ] && ! grep -q '^expect failed: line [0-9]' <<<"$out"; then
  printf '%s\n' "$out" | tail -20
  echo "no 'expect failed: line N' message"
  exit 1
fi
exit 0
