#!/usr/bin/env bash
# Builds the loaders' fuzzers with clang in build-fuzz/ and runs each of them for SECONDS (300
# unless told), starting from seeds made from the game's own content, after replaying the saved
# regression inputs, as many fuzzers at once as there are processors (FUZZ_JOBS to choose).
# Prints the executions of every fuzzer and exits non-zero when any of them found a crash, a
# leak, a timeout or a broken property; the input that did it is kept under
# build-fuzz/findings/<harness>/.
#
#     bash fuzz/run.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-300}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(settings hall_of_fame level_count jpeg bmp skin audio player_picture window)
build=$root/build-fuzz

# The longest input each fuzzer makes: past the text reader's 16 KB block for the text files,
# a few small pictures for a skin, a few decoding steps for a sound.
declare -A max_len=([settings]=20000 [hall_of_fame]=20000 [level_count]=20000 [jpeg]=16384
                    [bmp]=16384 [skin]=65536 [audio]=32768 [player_picture]=16384 [window]=64)

bash scripts/setup.sh fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPINOR_FUZZ=ON \
  >/dev/null
cmake --build "$build" -j 2 --target lapinor_fuzzers lapinor_fuzz_seeds

# Seeds come from the content the normal build staged; without one, the fuzz build stages its own.
game=$root/build/game
if [ ! -f "$game/levels/lev01.res" ]; then
  cmake --build "$build" -j 2 --target content_staged
  game=$build/game
fi

# The harnesses' game folders live in memory where there is some: every input saves files, and
# on a disk each save's rename waits for the journal.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "$build")/lapinor-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer

rm -rf "$build/seeds"
"$build/fuzz/lapinor_fuzz_seeds" "$game" "$build/seeds"

# One harness: the saved regression inputs, then the fuzzing; its line of the table and its
# result go to build-fuzz/logs/.
fuzz_one() {
  local h=$1
  local fuzzer=$build/fuzz/lapinor_fuzz_$h
  local corpus=$build/corpus/$h
  local findings=$build/findings/$h
  local log=$build/logs/$h.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # A picture within the budget takes 128 MB as the game's image; no single allocation needs
  # more, and the decoders' working memory stays well inside the whole-process limit.
  # A picture that takes a fuzzer's whole timeout to decode would take the game seconds.
  local options=(-max_len="${max_len[$h]}" -malloc_limit_mb=160 -rss_limit_mb=2048 -timeout=20
                 -print_final_stats=1 -artifact_prefix="$findings/")
  local result=ok
  local regressions=("$root/fuzz/regressions/$h"/*)
  if [ -e "${regressions[0]}" ] && ! "$fuzzer" "${options[@]}" "${regressions[@]}" >"$log" 2>&1
  then
    result="regression input fails"
  elif ! "$fuzzer" "${options[@]}" -max_total_time="$seconds" "$corpus" "$build/seeds/$h" \
         >"$log" 2>&1; then
    local artifact
    artifact=$(sed -n 's/.*Test unit written to //p' "$log" | tail -1)
    result="FOUND: ${artifact#"$root/"}"
  fi
  local executions slowest
  executions=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
  slowest=$(awk '/stat::slowest_unit_time_sec/ {print $2}' "$log" | tail -1)
  printf '%-14s %12s %8ss  %s\n' "$h" "${executions:-?}" "${slowest:-?}" "$result" \
    >"$build/logs/$h.line"
  echo "$result" >"$build/logs/$h.result"
}

# As many harnesses at once as there are processors: each fuzzer runs on one.
at_once=${FUZZ_JOBS:-$(nproc)}
running=0
for h in "${harnesses[@]}"; do
  rm -f "$build/logs/$h.result"
  fuzz_one "$h" &
  if [ $((++running)) -ge "$at_once" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
printf '\n%-14s %12s %9s  %s\n' harness executions slowest result
for h in "${harnesses[@]}"; do
  cat "$build/logs/$h.line" 2>/dev/null || printf '%-14s did not finish\n' "$h"
  [ "$(cat "$build/logs/$h.result" 2>/dev/null)" = ok ] || failed+=("$h")
done

if [ ${#failed[@]} -gt 0 ]; then
  for h in "${failed[@]}"; do
    echo
    echo "== $h: build-fuzz/logs/$h.log, inputs kept in build-fuzz/findings/$h/"
    grep -E -A12 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|Property broken' \
      "$build/logs/$h.log" | head -40 || tail -20 "$build/logs/$h.log"
  done
  exit 1
fi
