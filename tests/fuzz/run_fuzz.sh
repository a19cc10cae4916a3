#!/usr/bin/env bash
# Builds the libFuzzer target (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs it over the whole pipeline for DURATION seconds, then reports the
# executions, the coverage and the findings.
#
#   tests/fuzz/run_fuzz.sh DURATION [JOBS]
#
# JOBS above 1 runs libFuzzer's fork mode with that many worker processes, which goes on
# after a finding. The corpus grows in build-fuzz/corpus/ across runs; each run's crash,
# leak, timeout and out-of-memory inputs land in build-fuzz/findings/<start time>/.
# Reproduce one with: build-fuzz/tests/fuzz/velk_fuzz <file>. The status is 1 when the run
# found anything. An input counts as a hang after 30 seconds: some legitimately take
# seconds under the sanitizers (inline formatting re-opened in thousands of nested blocks
# multiplies the output).
set -euo pipefail
cd "$(dirname "$0")/../.."
duration=${1:?usage: run_fuzz.sh DURATION [JOBS]}
jobs=${2:-1}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DVELK_FUZZ=ON -DVELK_TESTS=OFF >/dev/null
ninja -C "$build" velk_fuzz >/dev/null

python3 tests/fuzz/make_seeds.py "$build/seeds" >/dev/null
mkdir -p "$build/corpus"
findings="$build/findings/$(date -u +%Y%m%dT%H%M%S)"
mkdir -p "$findings"
log="$findings/fuzz.log"

# Slow inputs are reported at the same bound as hangs, for the same reason.
flags=(-max_total_time="$duration" -timeout=30 -report_slow_units=30 -rss_limit_mb=2048 -max_len=32768
       -dict=tests/fuzz/html.dict -artifact_prefix="$findings/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  flags+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi
set +e
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/tests/fuzz/velk_fuzz" "${flags[@]}" "$build/corpus" "$build/seeds" >"$log" 2>&1
status=$?
set -e

# Figures from the last status line, in the single-process or the fork mode's form.
execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}')
ft=$(grep -aoE 'ft: [0-9]+' "$log" | tail -1 | awk '{print $2}')
corpus=$(find "$build/corpus" -type f | wc -l)
mapfile -t found < <(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' \
  -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | sort)

echo "fuzzing: ${duration}s with $jobs job(s), status $status"
echo "executions: ${execs:-0}"
echo "coverage: ${cov:-0} edges, ${ft:-0} features, corpus $corpus inputs"
echo "findings: ${#found[@]} (log: $log)"
for f in "${found[@]}"; do
  echo "  $f"
done
if [ "${#found[@]}" -gt 0 ] || { [ "$jobs" -eq 1 ] && [ "$status" -ne 0 ]; }; then
  grep -a -m3 -E 'ERROR: |SUMMARY: |runtime error' "$log" || true
  exit 1
fi
