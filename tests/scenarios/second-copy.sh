#!/usr/bin/env bash
# second-copy.sh BINARY: a second copy of the game on a data folder that a running copy holds
# is turned away with a clear message (two copies on one save lose each other's purchases);
# once the first copy has gone, the folder is free again.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
printf 'frames 2\nexpect scene == Main\n' > "$data/check.txt"
fail() { printf '%s\n' "$out" | tail -20; echo "$1"; exit 1; }
out=$("$bin" --headless --data-dir "$data" --script "$data/check.txt" 2>&1)
[ $? = 0 ] || fail "a first copy on a free folder failed"
# A running copy holds the folder's lock for its whole run; hold it the same way here, so the
# test does not depend on how fast a copy plays its script.
out=$(flock --nonblock "$data/lexidrop.lock" "$bin" --headless --data-dir "$data" --script "$data/check.txt" 2>&1)
rc=$?
[ "$rc" = 2 ] || fail "a second copy on a held folder ended with status $rc, wanted 2"
grep -q "another copy" <<<"$out" || fail "no message naming the other copy"
out=$("$bin" --headless --data-dir "$data" --script "$data/check.txt" 2>&1)
[ $? = 0 ] || fail "the folder stayed locked after the first copy ended"
exit 0
