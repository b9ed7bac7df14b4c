#!/usr/bin/env bash
# Every text of the code has its translation in every catalogue, and each catalogue is
# well-formed (its places %1%, %2%... as in the English text).
#   catalogue_test.sh POT PO...
set -euo pipefail
pot=$1
shift
. "$(dirname "$0")/check.sh"

for catalogue in "$@"; do
  msgfmt --check --check-format -o /dev/null "$catalogue" \
    || fail "$catalogue is not a valid catalogue"
  # Untranslated and fuzzy entries count as missing.
  msgcmp "$catalogue" "$pot" \
    || fail "$catalogue lacks texts of the code: translate them (see po/CMakeLists.txt)"
done
finish
