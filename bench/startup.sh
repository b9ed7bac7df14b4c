#!/usr/bin/env bash
# Times start-up: a 1 KB C file converted end to end, by each command-line form, with the
# shipped words files and with 150 of them, beside the process floor and the peers.
#
#   bench/startup.sh [RUNS]          TINTORA=path/to/tintora bench/startup.sh   (no build)
#   TINTORA_BEFORE=path/to/old/tintora bench/startup.sh   (each form of both, in one run)
#
# Installs hyperfine and the peers from Debian's packages, builds Tintora (Release) unless
# TINTORA names a program, and prints one Markdown table of hyperfine's medians and the mean
# CPU time of each run (which a busy machine disturbs less than the wall-clock time); the
# outputs go to tmpfs. The index of words-file headers lives in a cache folder of this run, built by
# the warm-up runs, as it is after a user's first run.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
work=${TINTORA_BENCH_DIR:-/dev/shm/tintora-startup}
rm -rf "$work"
mkdir -p "$work"

. bench/common.sh
tintora_install_packages hyperfine highlight source-highlight libkf5syntaxhighlighting-tools \
  libc6-dev
if [ -n "${TINTORA:-}" ]; then tintora=$(realpath "$TINTORA"); else bench_build_tintora; fi
shipped=$(dirname "$tintora")/words

# The source: the first 1 KB of a C header, cut at a line end.
head -c 1024 /usr/include/stdio.h | python3 -c 'import sys; d = sys.stdin.buffer.read(); sys.stdout.buffer.write(d[: d.rfind(b"\n") + 1])' >"$work/a.c"

# 150 words files: the shipped ones, then copies of them under names that sort after them (so
# every key and file name still finds the same language).
many=$work/words-150
mkdir -p "$many"
cp "$shipped"/*.txt "$many"/
copies=("$shipped"/*.txt)
for ((i = ${#copies[@]}; i < 150; i++)); do
  cp "${copies[i % ${#copies[@]}]}" "$many/zz-copy-$i.txt"
done
# The index is written only for files whose times are settled (two seconds old).
sleep 2.5

export XDG_CACHE_HOME=$work/cache
out=$work/out.html
labels=(
  "\`/bin/true\` (the process floor)"
  "\`tintora --version\`"
  "\`tintora --help\`"
  "\`tintora a.c out.html CPP\`"
  "\`tintora -o out.html a.c\`"
  "\`tintora a.c out.html CPP\`, 150 words files"
  "\`tintora -o out.html a.c\`, 150 words files"
)
commands=(
  "/bin/true"
  "$tintora --version"
  "$tintora --help"
  "$tintora $work/a.c $out CPP"
  "$tintora -o $out $work/a.c"
  "$tintora --words-dir $many $work/a.c $out CPP"
  "$tintora --words-dir $many -o $out $work/a.c"
)
# Another build's forms, each timed right after this one's, so that both meet the same load.
if [ -n "${TINTORA_BEFORE:-}" ]; then
  before=$(realpath "$TINTORA_BEFORE")
  count=${#commands[@]}
  for ((i = count - 1; i >= 1; i--)); do
    labels=("${labels[@]:0:i+1}" "${labels[i]} (before)" "${labels[@]:i+1}")
    commands=("${commands[@]:0:i+1}" "${commands[i]/#$tintora/$before}" "${commands[@]:i+1}")
  done
fi
for peer in highlight source-highlight kate-syntax-highlighter; do
  command -v "$peer" >/dev/null || continue
  labels+=("$peer")
  case $peer in
  highlight) commands+=("highlight -S c --inline-css -O html -i $work/a.c -o $work/out-highlight.html") ;;
  source-highlight) commands+=("source-highlight -s c -f html -i $work/a.c -o $work/out-source-highlight.html") ;;
  kate-syntax-highlighter) commands+=("kate-syntax-highlighter -f html -s C -o $work/out-kate.html $work/a.c") ;;
  esac
done

hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/startup.json" "${commands[@]}" \
  >/dev/null 2>&1
python3 - "$work/startup.json" "${labels[@]}" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
labels = sys.argv[2:]
floor = results[0]["median"]
print("| program | median | over `/bin/true` | CPU (user + system) |")
print("|---|---|---|---|")
for label, result in zip(labels, results):
    median = result["median"]
    cpu = result["user"] + result["system"]
    print(f"| {label} | {median * 1000:.2f} ms | {(median - floor) * 1000:+.2f} ms | {cpu * 1000:.2f} ms |")
PY
