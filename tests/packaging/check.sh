# Shared by the packaging tests (sourced): a failure list and the exit that reports it.

failures=0

# Records a failure: the message, to standard error.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Compares two values; $1 names the case.
expect_eq() {
  [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
}

# The words of the item tags (the line after each .TP) of one section of a man page, with
# roff's escapes and font macros removed: "-o", "--output", "FILE", ...
#   tags_of_section MAN_PAGE SECTION
tags_of_section() {
  sed -n "/^\.SH \"*$2\"*\$/,/^\.SH/p" "$1" \
    | sed -n '/^\.TP/{n;p}' \
    | sed -E 's/\\-/-/g; s/\\f[BIRP]//g; s/^\.[A-Z]+ //; s/[",]/ /g' | tr -s ' ' '\n'
}

# Ends the test: 0 when nothing failed.
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
}
