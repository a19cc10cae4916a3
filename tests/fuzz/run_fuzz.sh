#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and fuzzes for DURATION seconds in three runs: the whole pipeline with inputs
# up to 32 KB (half the time), the same with inputs up to 256 KB (a quarter), and the
# pipeline behind a fuzzed configuration file (a quarter); then reports the executions, the
# coverage and the findings of each.
#
#   tests/fuzz/run_fuzz.sh DURATION [JOBS]
#
# JOBS above 1 runs libFuzzer's fork mode with that many worker processes, which goes on
# after a finding. Each target's corpus grows in build-fuzz/corpus*/ across runs; each
# run's crash, leak, timeout and out-of-memory inputs land in
# build-fuzz/findings/<start time>/<run>/. Reproduce one with
# build-fuzz/tests/fuzz/velk_fuzz <file> (or velk_config_fuzz). The status is 1 when a run
# found anything. An input that takes over 10 seconds counts as a hang: every shape of
# input is linear, so a slow one is a finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
duration=${1:?usage: run_fuzz.sh DURATION [JOBS]}
jobs=${2:-1}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DVELK_FUZZ=ON -DVELK_TESTS=OFF >/dev/null
ninja -C "$build" velk_fuzz velk_config_fuzz >/dev/null

python3 tests/fuzz/make_seeds.py "$build/seeds" >/dev/null
python3 tests/fuzz/make_seeds.py "$build/seeds-config" --config >/dev/null
stamp=$(date -u +%Y%m%dT%H%M%S)
failed=0

# fuzz_run NAME TARGET CORPUS SEEDS MAX_LEN SECONDS
fuzz_run() {
  local name=$1 target=$2 corpus=$3 seeds=$4 max_len=$5 seconds=$6
  local findings="$build/findings/$stamp/$name"
  mkdir -p "$corpus" "$findings"
  local log="$findings/fuzz.log"
  # Slow inputs are reported at the same bound as hangs, for the same reason.
  local flags=(-max_total_time="$seconds" -timeout=10 -report_slow_units=10 -rss_limit_mb=2048
               -max_len="$max_len" -dict=tests/fuzz/html.dict -artifact_prefix="$findings/"
               -print_final_stats=1)
  if [ "$jobs" -gt 1 ]; then
    flags+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  set +e
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/tests/fuzz/$target" "${flags[@]}" "$corpus" "$seeds" >"$log" 2>&1
  local status=$?
  set -e

  # Figures from the last status line, in the single-process or the fork mode's form.
  local execs cov ft count
  execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}')
  ft=$(grep -aoE 'ft: [0-9]+' "$log" | tail -1 | awk '{print $2}')
  count=$(find "$corpus" -type f | wc -l)
  local found
  mapfile -t found < <(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | sort)

  echo "fuzzing $name: ${seconds}s with $jobs job(s), inputs up to $max_len bytes, status $status"
  echo "  executions: ${execs:-0}"
  echo "  coverage: ${cov:-0} edges, ${ft:-0} features, corpus $count inputs"
  echo "  findings: ${#found[@]} (log: $log)"
  for f in "${found[@]}"; do
    echo "    $f"
  done
  if [ "${#found[@]}" -gt 0 ] || { [ "$jobs" -eq 1 ] && [ "$status" -ne 0 ]; }; then
    grep -a -m3 -E 'ERROR: |SUMMARY: |runtime error' "$log" || true
    failed=1
  fi
}

half=$((duration / 2))
quarter=$(((duration - half) / 2))
rest=$((duration - half - quarter))
fuzz_run pipeline velk_fuzz "$build/corpus" "$build/seeds" 32768 "$half"
fuzz_run pipeline-256k velk_fuzz "$build/corpus-256k" "$build/seeds" 262144 "$quarter"
fuzz_run config velk_config_fuzz "$build/corpus-config" "$build/seeds-config" 65536 "$rest"
exit "$failed"
