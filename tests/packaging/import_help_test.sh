#!/usr/bin/env bash
# tintora-import answers --help and --version on standard output with status 0, refuses a wrong
# argument with status 2 and its usage on standard error, and every option of its --help is an
# item of OPTIONS in tintora-import(1).
#   import_help_test.sh IMPORTER SOURCE_DIR
set -euo pipefail
importer=$1 source_dir=$2
. "$(dirname "$0")/check.sh"
man_page=$source_dir/res/man/tintora-import.1

help=$("$importer" --help) || fail "--help exits with $?"
version=$("$importer" --version) || fail "--version exits with $?"
[[ $version == "tintora-import "[0-9]* ]] || fail "--version says [$version]"
status=0
refusal=$("$importer" --no-such-option 2>&1 >/dev/null) || status=$?
expect_eq "status of a wrong argument" "$status" 2
[[ $refusal == Usage:* ]] || fail "a wrong argument shows [$refusal]"

mapfile -t options < <(sed -nE 's/^  (--?[[:alnum:]-]+).*/\1/p' <<<"$help")
[ ${#options[@]} -eq 4 ] || fail "options read from --help: ${options[*]}"
option_tags=$(tags_of_section "$man_page" OPTIONS)
for option in "${options[@]}"; do
  grep -qxF -- "$option" <<<"$option_tags" || fail "tintora-import(1) has no item for $option"
done
finish
