#!/usr/bin/env bash
# The zsh completion: compinit registers it for tintora, and its value helpers, run with the
# completion system's output functions recorded, offer the keys and themes that the program on
# the line lists. Skipped (77) where zsh is not installed.
#   zsh_completion_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 source_dir=$2
. "$(dirname "$0")/check.sh"
command -v zsh >/dev/null || { echo "zsh is not installed" >&2; exit 77; }
completions=$source_dir/res/completions

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir words
printf '<WORDSFILE NAME="Tiny: small" COMMAND="TINY" PRIORITY="1">\n' > words/tiny.txt

expect_eq "compinit registers _tintora" "$(zsh -fc 'fpath=($1 $fpath); autoload -Uz compinit
  compinit -u -D; print -r -- $_comps[tintora]' - "$completions")" _tintora

# Runs a helper of _tintora with "words" set to a command line; _describe prints its entries
# ("value:description") and _files its arguments.
complete_helper() {
  local helper=$1
  shift
  zsh -fc '_arguments() { :; }
    _describe() { print -rl -- ${(P)4} }
    _files() { print -r -- "_files $*" }
    source $1; helper=$2; shift 2; words=("$@"); $helper' - "$completions/_tintora" "$helper" \
    "$program" "$@" | sort | tr '\n' ' '
}

keys=$("$program" --list-languages | cut -f1,2 | tr '\t' : | sort | tr '\n' ' ')
themes=$( { "$program" --list-themes | cut -f1,2 | tr '\t' :; echo "_files -g *.theme(-.)"; } \
  | sort | tr '\n' ' ')
expect_eq "language keys with their names" "$(complete_helper _tintora_languages -l '')" "$keys"
expect_eq "themes with their kinds, then theme files" "$(complete_helper _tintora_themes --theme '')" \
  "$themes"
expect_eq "keys of the --words-dir on the line" \
  "$(complete_helper _tintora_languages --words-dir words -l '')" "TINY:Tiny: small "
expect_eq "keys of --words-dir=" \
  "$(complete_helper _tintora_languages --words-dir=words -l '')" "TINY:Tiny: small "
expect_eq "encodings" "$(complete_helper _tintora_encodings --encoding '' | grep -o UTF-8)" UTF-8
finish
