#!/usr/bin/env bash
# corrupt-save.sh BINARY: a save file that is not a database is moved aside with a warning,
# and the game starts from first-run defaults instead of crashing.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'this is not a database, just bytes a crash left behind\n%.0s' {1..200} > "$data/lexidrop.db"
cat > "$data/check.txt" <<'SCRIPT'
frames 2
expect scene == Main
expect prefs.Sound == 1
expect prefs.Bomb == 2
expect prefs.Language == En
SCRIPT
out=$(cd "$data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --data-dir "$data" --script "$data/check.txt" 2>&1)
rc=$?
fail() { printf '%s\n' "$out" | tail -20; echo "$1"; exit 1; }
[ "$rc" = 0 ] || fail "exit status $rc"
grep -q "could not be used" <<<"$out" || fail "no warning about the unusable save"
ls "$data"/lexidrop.db.corrupt-* >/dev/null 2>&1 || fail "the unusable save was not kept aside"
# The next run finds a working save that kept what the first run wrote.
printf 'frames 1\nexpect prefs.Bomb == 2\n' > "$data/again.txt"
out=$(cd "$data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --data-dir "$data" --script "$data/again.txt" 2>&1)
[ $? = 0 ] || fail "second run failed"
grep -q "could not be used" <<<"$out" && fail "the fresh save was rejected again"
exit 0
