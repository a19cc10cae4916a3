#!/usr/bin/env bash
# Checks the bash completion of velk without a terminal: sources the script, looks up the
# function that `complete -p velk` names, and calls it as bash would for a command line.
# usage: check_completion.sh <velk.bash>
set -u
script=$1
# shellcheck source=/dev/null
. "$script" || { echo "cannot source $script"; exit 1; }

registration=$(complete -p velk 2>/dev/null) || { echo "no completion registered for velk"; exit 1; }
function=$(sed -n 's/.*-F \([^ ]*\) .*/\1/p' <<<"$registration")
[ -n "$function" ] || { echo "no completion function in: $registration"; exit 1; }

failures=0
# expect <expected words> <command line words...>: completes the last word of the line.
expect() {
  local want=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" velk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  local got="${COMPREPLY[*]}"
  if [ "$got" != "$want" ]; then
    echo "completing [$COMP_LINE]: got [$got], want [$want]"
    failures=$((failures + 1))
  fi
}

# --write-back starts with "--wr" too.
expect "--wrap --write-back --wrap-attributes --wrap-script-literals --wrap-sections --wrap-asp --wrap-jste --wrap-php" velk --wr
expect "omit auto strict transitional"        velk --doctype ''
expect "strict"                               velk --doctype st
expect "omit auto strict transitional"        velk --DOCTYPE ''
expect "utf8 utf16le utf16be utf16"           velk -q --char-encoding utf
expect "LF CRLF CR"                           velk --newline ''
expect "keep-first keep-last"                 velk --repeated-attributes keep
expect "no yes auto"                          velk --indent ''
expect "no yes"                               velk --quiet ''
expect "0 1 2 3"                              velk -access ''
expect "0 1 2 3"                              velk --accessibility-check ''
expect "-asxml -asxhtml -ashtml -ascii"       velk -as
expect "-xml -xml-help -xml-config"           velk -xml
expect "--output-encoding --output-file --output-xml --output-xhtml --output-html --output-bom" velk --output
expect ""                                     velk --doctype-mode
expect ""                                     velk -o ''
expect ""                                     velk --error-file ''
expect ""                                     velk page.html ''

echo "$failures failed"
[ "$failures" -eq 0 ]
