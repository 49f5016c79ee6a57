#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]: runs each libFuzzer program of BUILD_DIR for
# SECONDS, several at a time (FUZZ_JOBS, default half the cores). Each starts from its seeds
# in tests/fuzz/corpus/TARGET and from what earlier runs learnt (BUILD_DIR/fuzz-corpus/TARGET,
# kept out of the tree so the seeds stay small). A crash input is written straight into
# tests/fuzz/crashes/TARGET, where `make test` replays it until the fault is fixed.
# Exit status: 0 when no target found anything, 1 otherwise.
set -u
build=$(cd "$1" && pwd) seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
cores=$(nproc 2>/dev/null || echo 2)
jobs=${FUZZ_JOBS:-$(( cores / 2 > 0 ? cores / 2 : 1 ))}
logs="$build/fuzz-logs"
mkdir -p "$logs"

run_one() {
  local target=$1 program="$build/tests/fuzz/fuzz_$1"
  if [ ! -x "$program" ]; then
    echo "$target: no program $program" > "$logs/$target.summary"
    return 1
  fi
  local work="$build/fuzz-corpus/$target" crashes="$here/crashes/$target"
  mkdir -p "$work" "$crashes"
  local options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536
                 -print_final_stats=1 -artifact_prefix="$crashes/")
  [ -f "$here/dictionaries/$target.dict" ] && options+=(-dict="$here/dictionaries/$target.dict")
  ( cd "$build" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "$program" "${options[@]}" "$work" "$here/corpus/$target" ) > "$logs/$target.log" 2>&1
  local rc=$?
  local runs found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' | tail -1)
  found=$(grep -c "^artifact_prefix\|Test unit written to" "$logs/$target.log" || true)
  if [ "$rc" = 0 ]; then
    echo "$target: ${runs:-?} inputs in ${seconds} s, nothing found" > "$logs/$target.summary"
  else
    echo "$target: FOUND A FAULT after ${runs:-?} inputs (status $rc); input kept in tests/fuzz/crashes/$target, log $logs/$target.log" \
      > "$logs/$target.summary"
    return 1
  fi
}
export -f run_one
export build seconds here logs

echo "make fuzz: ${#targets[@]} target(s), ${seconds} s each, ${jobs} at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
status=$?
for target in "${targets[@]}"; do cat "$logs/$target.summary"; done
[ "$status" = 0 ] && exit 0
exit 1
