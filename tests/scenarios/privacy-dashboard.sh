#!/usr/bin/env bash
# privacy-dashboard.sh BINARY: the consent dialog's dashboard button writes the page of the
# player's data into the data folder and opens it; when the page cannot be written, the error
# is logged as "Couldn't fetch url: ..." and nothing opens. Run as a shell test because the
# expected texts hold the data folder's path.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
page="$data/my-lexidrop-data.html"
run() {
  out=$(cd "$data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --seed 4 --data-dir "$data" \
        --script "$data/script.txt" 2>&1)
  rc=$?
}
fail() { printf '%s\n' "$out" | tail -30; echo "$1"; exit 1; }

cat > "$data/script.txt" <<SCRIPT
world $(cd "$(dirname "$0")" && pwd)/worlds/short-round.json
prefs int GuideDone 1
scene Game
frames 2
click startButton
wait 1
answer
until ui.shown has roundCompleted 3
scene Main
frames 2
click termsCloseButton
click consentButton
dump
click analyticsButton
expect privacy.opened has file://$page
expect privacy.consentShown == true
SCRIPT
run
[ "$rc" = 0 ] || fail "exit status $rc"
[ -f "$page" ] || fail "no dashboard page in the data folder"
grep -q "Level 1: " "$page" || fail "the page does not show the completed level"
grep -q "<svg" "$page" || fail "the page has no chart"
if grep -qi "<script" "$page"; then fail "the page holds a script"; fi

# A folder in the way of the page: it cannot be written.
rm -f "$page"
mkdir "$page.part"
cat > "$data/script.txt" <<SCRIPT
prefs int policy 1
scene Main
frames 2
click consentButton
dump
click analyticsButton
expect log has Couldn't fetch url: cannot write $page.part: Is a directory
expect privacy.opened lacks file://$page
expect privacy.consentShown == true
SCRIPT
run
[ "$rc" = 0 ] || fail "exit status $rc (failure case)"
if printf '%s\n' "$out" | grep -q '"opened":\["file'; then fail "an address was opened after the failure"; fi
exit 0
