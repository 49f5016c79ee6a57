#!/usr/bin/env bash
# command-line.sh BINARY: options that cannot mean what they say end the run with status 2 and
# one line saying why, instead of quietly doing something else (an empty script running the
# self-check, an empty data folder meaning the player's own save, a folder "passing").
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
check() {  # check WHAT WANTED_STATUS WORD_IN_MESSAGE ARGS...
  local what=$1 want=$2 word=$3
  shift 3
  local out rc
  out=$(cd "$data" && "$bin" "$@" 2>&1 >/dev/null)
  rc=$?
  local lines
  lines=$(printf '%s' "$out" | grep -c '' || true)
  if [ "$rc" != "$want" ] || [ "$lines" != 1 ] || ! grep -q -- "$word" <<<"$out"; then
    echo "$what: status $rc (wanted $want), $lines message line(s) (wanted 1 naming '$word'):"
    printf '%s\n' "$out" | head -5
    failed=1
  fi
}
mkdir -p "$data/scripts" "$data/save"
check "--script on a folder" 2 "not a regular file" --headless --data-dir "$data/save" --script "$data/scripts"
check "--script with an empty name" 2 "--script" --headless --data-dir "$data/save" --script ""
check "--data-dir with an empty name" 2 "--data-dir" --headless --data-dir "" --script "$data/none.txt"
check "--assets with an empty name" 2 "--assets" --headless --assets "" --data-dir "$data/save"
check "--script naming no file" 2 "no such file" --headless --data-dir "$data/save" --script "$data/none.txt"
check "--seed out of range" 2 "--seed" --headless --seed 99999999999999999999 --data-dir "$data/save"
exit $failed
