#!/usr/bin/env bash
# Saves screenshots of three levels and sheets of every picture the game draws.
# Usage: tools/screenshots/take.sh [OUT_DIR] (default out/shots); run after `make build`.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:-$root/out/shots}" && cd "${1:-$root/out/shots}" && pwd)
bin="$root/build/lexidrop"
[ -x "$bin" ] || { echo "build first: make build" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$here"/*.txt; do
  sed "s#OUT/#$out/#g" "$script" > "$data/script.txt"
  rm -rf "$data/save"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --seed 11 --data-dir "$data/save" \
    --script "$data/script.txt" >"$data/run.log" 2>&1 ||
    { cat "$data/run.log" >&2; echo "screenshots: $(basename "$script") failed" >&2; exit 1; }
done
"$root/build/tools/gem_sheet/gem_sheet" "$out" >/dev/null
ls "$out"
