#!/usr/bin/env bash
# Builds velk and cleans the bundled example page: the repaired, indented page on standard
# output, the repairs it made on standard error, and velk's exit status as the script's.
# The build has a directory of its own, so it never changes the test build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need_packages cmake ninja-build g++ >&2
build=build-example
mkdir -p "$build"
log="$build/build.log"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF &&
       cmake --build "$build" --target velk; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "example.sh: the build failed; its log is $log" >&2
  exit 2
fi
echo "example.sh: velk is $build/driver/velk (build log: $log)" >&2
status=0
"$build/driver/velk" -i examples/page.html || status=$?
exit "$status"
