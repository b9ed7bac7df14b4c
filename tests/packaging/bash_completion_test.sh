#!/usr/bin/env bash
# The bash completion, called as bash calls it: each case sets the words of a command line
# and checks what _tintora offers for the last one.
#   bash_completion_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 source_dir=$2
. "$(dirname "$0")/check.sh"
. "$source_dir/res/completions/tintora.bash"
compopt() { :; }  # only valid while bash itself completes

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir src words
touch a.c b.theme src/x.c ./--x
printf '<WORDSFILE NAME="Tiny" COMMAND="TINY" PRIORITY="1">\n' > words/tiny.txt

themes=$("$program" --list-themes | cut -f1 | tr '\n' ' ')
keys=$("$program" --list-languages | cut -f1 | tr '\n' ' ')
[ -n "$themes" ] && [ -n "$keys" ] || fail "the program lists no themes or no languages"

# The candidates for a command line whose last word is being completed, sorted.
complete_line() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  _tintora
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
sorted() { tr ' ' '\n' <<<"$*" | sed '/^$/d' | sort | tr '\n' ' '; }

while IFS='|' read -r name line expected; do
  read -ra words <<<"$line"
  [[ $line == *' ' || -z $line ]] && words+=("")
  expect_eq "$name" "$(complete_line "${words[@]}")" "$(sorted "$expected")"
done <<EOF_CASES
long option|--the|--theme
short options are offered too|-|$(sorted "$_tintora_options")
theme names, theme files and directories|--theme |$themes b.theme src words
theme after =|--theme = g|$(grep -o 'github[^ ]*' <<<"$themes" | tr '\n' ' ')
language keys|-l |$keys
language key in any case|--language pyt|PYTHON
keys of the --words-dir on the line|--words-dir words -l |TINY
keys of --words-dir=|--words-dir = words -l |TINY
encodings|--encoding utf|UTF-8
output directory: directories only|-d |src words
output file: files|-o a|a.c
sources|a|a.c
after -- everything is a file|-- -|--x
jobs take a number|-j |
EOF_CASES
finish
