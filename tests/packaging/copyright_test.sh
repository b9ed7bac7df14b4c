#!/usr/bin/env bash
# Every words file derived from another project's definitions ("# Derived from ...") is named
# in the package's copyright file, so its origin's licence travels with it.
#   copyright_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
. "$(dirname "$0")/check.sh"
copyright=$source_dir/res/debian/copyright

for words in "$source_dir"/res/words/*.txt; do
  grep -q '^# Derived from' "$words" || continue
  name=usr/share/tintora/words/$(basename "$words")
  grep -Eq "^(Files:)? +$name\$" "$copyright" || fail "$name is not in $copyright"
done
finish
