#!/usr/bin/env bash
# readonly-save.sh BINARY: a save folder that can be read but not written keeps the player's
# progress: the game reads it, plays on in memory, says once that this run's progress will not
# be saved, and leaves the file exactly as it was.
set -u
bin=$1
data=$(mktemp -d)
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { printf '%s\n' "$out" | tail -20; echo "$1"; exit 1; }
printf 'frames 2\nprefs int Diamond 345\nprefs text Language Tr\nframes 1\n' > "$data/earn.txt"
out=$("$bin" --headless --data-dir "$data/save" --script "$data/earn.txt" 2>&1)
[ $? = 0 ] || fail "the first run failed"
before=$(sha256sum "$data/save/lexidrop.db")

# Root writes anywhere, so the read-only run goes as an ordinary user when the test is root.
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  chmod 755 "$data"
fi
chmod -R a-w "$data/save"
chmod a+r "$data/save"/* "$data"/*.txt
cat > "$data/play.txt" <<'SCRIPT'
frames 2
expect scene == Main
expect prefs.Diamond == 345
expect prefs.Language == Tr
expect prefs.Bomb == 2
prefs int Diamond 400
scene Game
frames 2
scene Main
frames 2
expect prefs.Diamond == 400
SCRIPT
out=$(cd / && "${as_user[@]}" "$bin" --headless --data-dir "$data/save" --script "$data/play.txt" 2>&1)
rc=$?
[ "$rc" = 0 ] || fail "the run on a read-only folder ended with status $rc"
said=$(grep -c "will not be saved" <<<"$out" || true)
[ "$said" = 1 ] || fail "said $said times that progress will not be saved, wanted once"
grep -qi "corrupt\|could not be used" <<<"$out" && fail "the readable save was treated as corrupt"
ls "$data/save" | grep -q corrupt && fail "something was moved aside"
[ "$(sha256sum "$data/save/lexidrop.db")" = "$before" ] || fail "the read-only save changed"

# Writable again, the next run finds the progress of the first run, not of the read-only one.
chmod -R u+w "$data/save"
printf 'frames 2\nexpect prefs.Diamond == 345\n' > "$data/again.txt"
out=$("$bin" --headless --data-dir "$data/save" --script "$data/again.txt" 2>&1)
[ $? = 0 ] || fail "the save was not kept as it was"
exit 0
