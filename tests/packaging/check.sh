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

# Ends the test: 0 when nothing failed.
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
}
