#!/usr/bin/env bash
# Every option, environment variable and exit status of "tintora --help" is documented in
# tintora(1), each option as an item of OPTIONS, and every option is offered by the bash, zsh
# and fish completions.
#   help_coverage_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 source_dir=$2
. "$(dirname "$0")/check.sh"
man_page=$source_dir/res/man/tintora.1
completions=$source_dir/res/completions

help=$(LC_ALL=C LANGUAGE='' "$program" --help)  # the English texts
# "  -o, --output FILE   ..." and "  --check [WORDSFILE]... ..." give -o, --output and --check.
mapfile -t options < <(sed -nE 's/^  ((-[[:alnum:]], )?--?[[:alnum:]-]*).*/\1/p' <<<"$help" \
  | sed 's/, /\n/')
mapfile -t variables < <(sed -n '/^Environment:/,/^$/s/^  \([A-Z_][A-Z_]*\) .*/\1/p' <<<"$help")
mapfile -t statuses < <(sed -n 's/^Exit status: //p' <<<"$help" | grep -oE '(^|, )[0-9]+' \
  | tr -d ', ')
[ ${#options[@]} -gt 20 ] || fail "too few options read from --help: ${options[*]}"
[ ${#variables[@]} -gt 2 ] || fail "too few variables read from --help: ${variables[*]}"
[ ${#statuses[@]} -eq 3 ] || fail "exit statuses read from --help: ${statuses[*]}"

option_tags=$(tags_of_section "$man_page" OPTIONS)
variable_tags=$(tags_of_section "$man_page" ENVIRONMENT)
status_tags=$(tags_of_section "$man_page" "EXIT STATUS")

for option in "${options[@]}"; do
  grep -qxF -- "$option" <<<"$option_tags" || fail "tintora(1) OPTIONS has no item for $option"
done
for variable in "${variables[@]}"; do
  grep -qxF -- "$variable" <<<"$variable_tags" || fail "tintora(1) ENVIRONMENT lacks $variable"
done
for status in "${statuses[@]}"; do
  grep -qxF -- "$status" <<<"$status_tags" || fail "tintora(1) EXIT STATUS lacks $status"
done

# Each completion offers each option ("--" needs none): bash in its option list, zsh as an
# _arguments entry ("--page[...", "{-o+,--output=}"), fish as "-s o" or "-l output".
bash_options=" $(bash -c '. "$1"; echo $_tintora_options' - "$completions/tintora.bash") "
for option in "${options[@]}"; do
  [ "$option" = -- ] && continue
  [[ $bash_options == *" $option "* ]] || fail "bash completion lacks $option"
  grep -qE -- "(^|[^[:alnum:]-])${option}[=+]?[[,}]" "$completions/_tintora" \
    || fail "zsh completion lacks $option"
  case $option in
    --*) fish="-l ${option#--}" ;;
    *) fish="-s ${option#-}" ;;
  esac
  grep -qE -- "(^| )$fish( |\$)" "$completions/tintora.fish" || fail "fish completion lacks $option"
done
finish
