#!/usr/bin/env bash
# Builds everything twice (optimised with warnings as errors, and under AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every unit and end-to-end test in both builds;
# then fuzzes the whole pipeline for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need_packages cmake ninja-build g++ libgtest-dev python3 libxml2-utils man-db groff-base clang libclang-rt-14-dev parallel dpkg-dev
# The HTML5 documentation pages that tests/html5_corpus.py checks velk on.
need_packages python3.11-doc nodejs-doc sqlite3-doc
jobs=$(nproc)

# The tests are asked for explicitly, and a build that finds none fails: a tree configured
# without them must not pass as green.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_WERROR=ON -DVELK_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300 --no-tests=error

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELK_WERROR=ON -DVELK_SANITIZE=ON \
  -DVELK_TESTS=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 --no-tests=error

# A minute of fuzzing the whole pipeline (clang, AddressSanitizer and UBSan); any crash, leak
# or sanitizer report fails the run.
tests/fuzz/run_fuzz.sh 60
