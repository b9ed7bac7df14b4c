#!/usr/bin/env bash
# The fish completion, asked as fish asks it ("complete -C LINE") in a fish without the user's
# configuration. Skipped (77) where fish is not installed.
#   fish_completion_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 source_dir=$2
. "$(dirname "$0")/check.sh"
command -v fish >/dev/null || { echo "fish is not installed" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir src words bin
touch a.c
printf '<WORDSFILE NAME="Tiny" COMMAND="TINY" PRIORITY="1">\n' > words/tiny.txt
ln -s "$(realpath "$program")" bin/tintora

themes=$("$program" --list-themes | cut -f1 | sort | tr '\n' ' ')
keys=$("$program" --list-languages | cut -f1 | sort | tr '\n' ' ')

# The candidates fish offers for a command line, without their descriptions, sorted.
complete_line() {
  PATH=$work/bin:$PATH fish --no-config -c \
    'source $argv[1]; complete -C $argv[2]' "$source_dir/res/completions/tintora.fish" "$1" \
    | cut -f1 | sort | tr '\n' ' '
}
sorted() { tr ' ' '\n' <<<"$*" | sed '/^$/d' | sort | tr '\n' ' '; }

while IFS='|' read -r name line expected; do
  expect_eq "$name" "$(complete_line "$line")" "$(sorted "$expected")"
done <<EOF_CASES
long option|tintora --the|--theme 
theme names and files|tintora --theme |a.c bin/ $themes src/ words/
language keys|tintora -l |$keys
language key by its start|tintora -l PY|PYTHON 
keys of the --words-dir on the line|tintora --words-dir words -l |TINY 
keys of --words-dir=|tintora --words-dir=words -l |TINY 
encodings|tintora --encoding UTF|UTF-8 
output directory: directories only|tintora -d |bin/ src/ words/ 
sources|tintora a|a.c 
EOF_CASES
finish
