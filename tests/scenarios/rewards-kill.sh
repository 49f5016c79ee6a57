#!/usr/bin/env bash
# rewards-kill.sh BINARY: a game killed (SIGKILL) in the middle of a claim's pop-ups has paid the
# station exactly once: the next visit finds it collected and every amount there, not twice.
# Then kills at random moments around a claim never pay a station twice.
set -u
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "$1"; [ -f "$work/out" ] && tail -20 "$work/out"; exit 1; }

# The terms were accepted on an earlier run: the menu is the player's at once.
cat > "$work/claim.txt" <<SCRIPT
rewards $here/rewards/claims.json
prefs int policy 1
prefs int Lastlevel 4
frames 2
click mainRewardsButton
frames 20
click claimButton1
wait 0.3
expect ui.shown has diamondPanel
say claimed
# The pop-ups of all five kinds take 10.2 s; the kill comes long before the end of this.
wait 100000
SCRIPT
cat > "$work/check.txt" <<SCRIPT
rewards $here/rewards/claims.json
prefs int policy 1
frames 2
expect prefs.Station1 == 1
expect prefs.Diamond == 50
expect prefs.Bomb == 3
expect prefs.Lollipop == 4
expect prefs.Firework == 5
expect prefs.Hint == 6
click mainRewardsButton
frames 20
expect rewards.stations.1.isClaimed == true
expect rewards.stations.1.interactable == false
click claimButton1
expect prefs.Diamond == 50
SCRIPT

# 1. Killed during the pop-ups.
data="$work/one"
mkdir -p "$data"
"$bin" --headless --seed 5 --data-dir "$data" --script "$work/claim.txt" > "$work/out" 2>&1 &
pid=$!
for _ in $(seq 1 600); do grep -q '^claimed$' "$work/out" && break; sleep 0.05; done
grep -q '^claimed$' "$work/out" || { kill -9 $pid 2>/dev/null; fail "the claim never got to its pop-ups"; }
kill -9 $pid
wait $pid 2>/dev/null
"$bin" --headless --seed 5 --data-dir "$data" --script "$work/check.txt" > "$work/out" 2>&1 || fail "after the kill the station was not paid exactly once"

# 2. Kills at random moments of a start-and-claim: whatever the moment, the station pays at
# most once, and paid means recorded.
cat > "$work/again.txt" <<SCRIPT
rewards $here/rewards/claims.json
prefs int policy 1
frames 2
say {prefs.Station1} {prefs.Diamond} {prefs.Hint}
click mainRewardsButton
frames 20
click claimButton1
wait 0.2
say {prefs.Station1} {prefs.Diamond} {prefs.Hint}
SCRIPT
for i in 1 2 3 4 5; do
  data="$work/run$i"
  mkdir -p "$data"
  printf 'prefs int Lastlevel 4\nframes 1\n' > "$work/seed.txt"
  "$bin" --headless --data-dir "$data" --script "$work/seed.txt" > /dev/null 2>&1 || fail "could not prepare run $i"
  "$bin" --headless --seed $i --data-dir "$data" --script "$work/claim.txt" > "$work/out" 2>&1 &
  pid=$!
  sleep "0.$(( (RANDOM % 40) + 5 ))"
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  "$bin" --headless --seed $i --data-dir "$data" --script "$work/again.txt" > "$work/out" 2>&1 || fail "run $i: the game did not start again after the kill"
  # Before the second visit's claim: either untouched or fully paid; after it: paid once.
  first=$(grep -E '^(\?|1) ' "$work/out" | sed -n 1p)
  last=$(grep -E '^(\?|1) ' "$work/out" | sed -n 2p)
  case "$first" in
    "? 0 2"|"1 50 6") ;;
    *) fail "run $i: after the kill the saved data reads '$first'" ;;
  esac
  [ "$last" = "1 50 6" ] || fail "run $i: after claiming again the saved data reads '$last'"
done
exit 0
