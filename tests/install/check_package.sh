#!/usr/bin/env bash
# Builds the Debian package of a built tree with `cpack -G DEB`, checks its contents with
# `dpkg-deb -c`, extracts it into a scratch root with `dpkg-deb -x` and runs velk and zimmo
# from there.
# usage: check_package.sh <cpack> <build dir>
set -u
cpack=$1
build=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: skipped"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "cpack -G DEB failed"; exit 1; }
debs=("$scratch"/out/velk_*.deb)
[ -f "${debs[0]}" ] || { cat "$scratch/cpack.log"; echo "cpack made no velk_*.deb"; exit 1; }
deb=${debs[0]}

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/contents"
for file in usr/bin/velk usr/bin/zimmo usr/share/man/man1/velk.1 usr/share/man/man1/zimmo.1 \
    usr/share/bash-completion/completions/velk usr/share/doc/velk/velk.conf.example; do
  grep -qx "./$file" "$scratch/contents" || fail "the package lacks $file"
done
# Nothing but the installed files: no test program, no build tree.
extra=$(grep -v -e '/$' -e '^./usr/bin/\(velk\|zimmo\)$' -e '^./usr/share/' "$scratch/contents")
[ -z "$extra" ] || fail "the package holds more than the installed files: $extra"

[ "$(dpkg-deb -f "$deb" Package)" = velk ] || fail "the package is not named velk"
version=$(dpkg-deb -f "$deb" Version)
dpkg --compare-versions "$version" gt 0 2>/dev/null || fail "the package version $version is not valid"

root="$scratch/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
expected=$("$build/driver/velk" -v)
actual=$("$root/usr/bin/velk" -v) || fail "the packaged velk -v failed"
[ "$actual" = "$expected" ] || fail "the packaged velk -v says '$actual', not '$expected'"
"$root/usr/bin/zimmo" true | grep -q "^wall clock time: " || fail "the packaged zimmo does not run"
# The packaged program cleans a page, and the version is the release date of its version line.
printf '<title>t</title><p>x' | "$root/usr/bin/velk" -q >/dev/null 2>&1
[ $? -le 1 ] || fail "the packaged velk does not clean a page"
date_words=$(sed -n 's/.* released on //p' <<<"$actual")
[ "$(date -d "$date_words" +%Y.%m.%d 2>/dev/null)" = "$version" ] ||
  fail "the package version $version is not the release date '$date_words'"

echo "$deb: $(wc -l <"$scratch/contents") entries, $failures failed"
[ "$failures" -eq 0 ]
