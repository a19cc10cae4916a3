#!/usr/bin/env bash
# Builds velk and cleans the bundled example page: the repaired, indented page on
# standard output, the repairs it made on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need_packages cmake ninja-build g++
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF >/dev/null
cmake --build build --target velk
build/driver/velk -i examples/page.html || true
