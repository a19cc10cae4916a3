#!/usr/bin/env bash
# Installs a built tree into a temporary prefix with `cmake --install` and checks what
# lands there: both programs (runnable), both manual pages (readable with `man -l`), the
# bash completion and the example configuration file.
# usage: check_install.sh <cmake> <build dir>
set -u
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
  { cat "$prefix/install.log"; echo "cmake --install failed"; exit 1; }

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

for file in bin/velk bin/zimmo share/man/man1/velk.1 share/man/man1/zimmo.1 \
    share/bash-completion/completions/velk share/doc/velk/velk.conf.example \
    share/doc/velk/README.md; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done

"$prefix/bin/velk" -version | grep -q "^HTML Velk for " || fail "installed velk does not run"
"$prefix/bin/zimmo" true | grep -q "^wall clock time: " || fail "installed zimmo does not run"

# The example configuration loads without a single configuration message.
messages=$(env -u HTML_VELK "$prefix/bin/velk" -config "$prefix/share/doc/velk/velk.conf.example" \
  -show-config 2>&1 >/dev/null)
[ -z "$messages" ] || fail "velk.conf.example gives messages: $messages"

if command -v man >/dev/null; then
  for page in velk zimmo; do
    out=$(MANPAGER=cat MANWIDTH=80 LC_ALL=C man --warnings=w -E ascii \
      -l "$prefix/share/man/man1/$page.1" 2>"$prefix/man.err") || fail "man -l $page.1 failed"
    grep -q "^NAME" <<<"$out" || fail "man -l $page.1 shows no NAME section"
    [ -s "$prefix/man.err" ] && fail "man -l $page.1 warned: $(cat "$prefix/man.err")"
  done
  # man finds the installed pages by name under the prefix, as a user's MANPATH would.
  MANPATH="$prefix/share/man" MANPAGER=cat man velk 2>/dev/null | grep -q "velk - clean up" ||
    fail "man velk does not find the installed page"
else
  echo "man is not installed: pages not rendered"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
