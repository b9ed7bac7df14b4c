# Seeds and runs the libFuzzer targets of tests/fuzz. Sourced by ./test; also runs alone:
#   scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]   (targets default to all four)
# A finding leaves its input in BUILD_DIR/fuzz-artifacts/TARGET/ and fails the run.

TINTORA_FUZZERS=(words_file_fuzzer conversion_fuzzer code_page_fuzzer pattern_fuzzer)
TINTORA_FUZZ_SEPARATOR=$'\n----8<----\n'  # conversion_fuzzer: words file, this, source

# Writes the seeds of one target from the golden cases and the shipped words files.
tintora_fuzz_seed() {
  local target=$1 corpus=$2 root=${3:-.}
  mkdir -p "$corpus"
  local n=0 file dir words
  case $target in
    code_page_fuzzer)
      while IFS= read -r -d '' file; do cp "$file" "$corpus/seed-$((n++))"; done \
        < <(find "$root/tests/data" -type f -print0 | sort -z) ;;
    words_file_fuzzer)
      for file in "$root"/tests/data/golden/*/words.txt "$root"/res/words/*.txt; do
        if [ -f "$file" ]; then cp "$file" "$corpus/seed-$((n++))"; fi
      done ;;
    conversion_fuzzer)
      # The first byte chooses the code page: 1 for UTF-8, 0 for CP932.
      for dir in "$root"/tests/data/golden/*/; do
        for words in "$dir/words.txt" "$root"/res/words/*.txt; do
          [ -f "$words" ] || continue
          local flag='\0'
          if grep -qi 'utf-8' "$dir/encoding" 2>/dev/null; then flag='\1'; fi
          { printf "$flag"; cat "$words"; printf '%s' "$TINTORA_FUZZ_SEPARATOR"
            cat "$dir/source.txt"; } > "$corpus/seed-$((n++))"
        done
      done
      # Each language's sample with its own words file, searched with the thresholds lowered
      # (bit 1 of the first byte).
      for dir in "$root"/tests/data/languages/*/; do
        words="$root/res/words/$(basename "$dir").txt"
        [ -f "$words" ] || continue
        { printf '\2'; cat "$words"; printf '%s' "$TINTORA_FUZZ_SEPARATOR"
          cat "$dir"/sample.*; } > "$corpus/seed-$((n++))"
      done ;;
    pattern_fuzzer)
      # Every rule of the shipped words files, over the start of its language's sample.
      for words in "$root"/res/words/*.txt; do
        dir="$root/tests/data/languages/$(basename "$words" .txt)"
        [ -d "$dir" ] || continue
        while IFS= read -r rule; do
          { printf '%s\n' "$rule"; head -c 48 "$dir"/sample.*; } > "$corpus/seed-$((n++))"
        done < <(grep -v '^<' "$words")
      done ;;
  esac
}

# Runs one target for a number of seconds on its corpus; non-zero on any finding.
tintora_fuzz_run() {
  local build=$1 target=$2 seconds=$3 root=${4:-.}
  local corpus=$build/fuzz-corpus/$target artifacts=$build/fuzz-artifacts/$target/
  [ -d "$corpus" ] || tintora_fuzz_seed "$target" "$corpus" "$root"
  mkdir -p "$artifacts"
  echo "Fuzzing $target for ${seconds}s" >&2
  "$build/tests/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts" \
    >"$build/fuzz-$target.log" 2>&1 || {
    tail -n 60 "$build/fuzz-$target.log" >&2
    return 1
  }
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$target.log" >&2 || true
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  cd "$(dirname "$0")/.."
  build=$1 seconds=$2
  shift 2
  for target in "${@:-${TINTORA_FUZZERS[@]}}"; do tintora_fuzz_run "$build" "$target" "$seconds"; done
fi
