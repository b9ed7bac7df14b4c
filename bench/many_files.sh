#!/usr/bin/env bash
# Converts a tree of many real source files in one run, against one process per file and
# against the peers' own many-file modes, and shows how -j uses the CPUs.
#
#   bench/many_files.sh [FILES]
#
# The tree: FILES (10,000 by default) C and C++ headers of 1–50 KB from Debian -dev packages,
# copied with their relative paths into $TINTORA_BENCH_DIR/many/src. Prints one Markdown table
# of wall time, files/s and MB/s.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
work=${TINTORA_BENCH_DIR:-/tmp/tintora-bench}/many
mkdir -p "$work"

. bench/common.sh
tintora_install_packages hyperfine time highlight source-highlight libboost1.74-dev libc6-dev \
  linux-libc-dev qt6-base-dev
bench_build_tintora

if [ ! -d "$work/src" ] || [ "$(find "$work/src" -type f | wc -l)" -ne "$count" ]; then
  rm -rf "$work/src"
  dpkg -L libboost1.74-dev libc6-dev linux-libc-dev qt6-base-dev | grep -E '\.(h|hpp)$' |
    LC_ALL=C sort | python3 -c '
import os, shutil, sys
count, root = int(sys.argv[1]), sys.argv[2]
for path in sys.stdin.read().split():
    if count == 0:
        break
    if os.path.isfile(path) and 1024 <= os.path.getsize(path) <= 51200:
        os.makedirs(root + os.path.dirname(path), exist_ok=True)
        shutil.copyfile(path, root + path)
        count -= 1
' "$count" "$work/src"
fi
files=$(find "$work/src" -type f | wc -l)
bytes=$(find "$work/src" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')

seconds() {  # command...: the wall time of one run; warns when it wrote nothing (the peers
  # write every output into one directory, so files of the same name overwrite each other)
  local start end made
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/stderr" || true
  end=$(date +%s.%N)
  made=$(find "$work/out" -type f 2>/dev/null | wc -l)
  [ "$made" -gt 0 ] || echo "warning: $made of $files outputs from: $* ($(head -c 300 "$work/stderr"))" >&2
  echo "$end - $start" | bc
}
row() {  # name, seconds
  python3 -c 'import sys; n, s, f, b = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]); print(f"| {n} | {s:.2f} | {f / s:.0f} | {b / s / 1e6:.1f} |")' \
    "$1" "$2" "$files" "$bytes"
}
best_of() {  # runs, command...: the shortest of several runs
  local runs=$1 best="" t
  shift
  for _ in $(seq "$runs"); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    t=$(seconds "$@")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" -eq 1 ]; then best=$t; fi
  done
  echo "$best"
}

one_process_per_file() {
  cd "$work/src" && find . -type f -print0 |
    xargs -0 -P "$1" -I{} sh -c 'mkdir -p "$0/out/$(dirname "$1")" && "$2" "$1" "$0/out/$1.html" CPP' \
      "$work" {} "$tintora"
}

echo "Tree: $files files, $bytes bytes, $(nproc) CPUs"
echo
echo "| command | seconds | files/s | MB/s |"
echo "|---|---|---|---|"
one_job=$(best_of 3 "$tintora" -q -j 1 -d "$work/out" -r "$work/src")
row "tintora -d -r, -j 1" "$one_job"
all_jobs=$(best_of 3 "$tintora" -q -d "$work/out" -r "$work/src")
row "tintora -d -r, -j $(nproc)" "$all_jobs"
row "tintora, one process per file, $(nproc) at a time" "$(best_of 1 one_process_per_file "$(nproc)")"
row "highlight --batch-recursive" "$(best_of 1 sh -c "cd '$work/src' && highlight --batch-recursive='*.h*' --inline-css -O html --outdir='$work/out' --quiet")"
row "source-highlight, all files in one call" "$(best_of 1 sh -c "cd '$work/src' && find . -type f -print0 | xargs -0 source-highlight -s cpp -f html --output-dir='$work/out'")"
echo
python3 -c 'import sys; print(f"-j {sys.argv[3]} runs {float(sys.argv[1]) / float(sys.argv[2]):.2f} times as fast as -j 1")' \
  "$one_job" "$all_jobs" "$(nproc)"
