#!/usr/bin/env bash
# Converts a tree of many real source files in one run, against one file made of the same
# bytes, one process per file and the peers' own many-file modes, and shows how -j uses the
# CPUs.
#
#   bench/many_files.sh [FILES]      TINTORA=path/to/tintora bench/many_files.sh   (no build)
#   PEERS=0 bench/many_files.sh      (Tintora's own rows only)
#
# The tree: FILES (10,000 by default) C and C++ headers of 1–50 KB from Debian -dev packages,
# copied with their relative paths into $TINTORA_BENCH_DIR/many/src, and all of them in one
# file. Prints one Markdown table of wall time, CPU time (user + system, which a busy machine
# disturbs less), files/s and MB/s, and how the many files fare against the one.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
work=${TINTORA_BENCH_DIR:-/tmp/tintora-bench}/many
mkdir -p "$work"

. bench/common.sh
tintora_install_packages hyperfine time highlight source-highlight libboost1.74-dev libc6-dev \
  linux-libc-dev qt6-base-dev
if [ -n "${TINTORA:-}" ]; then tintora=$(realpath "$TINTORA"); else bench_build_tintora; fi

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
# The same bytes in one file, in the order of the tree.
if [ "$(stat -c %s "$work/all.h" 2>/dev/null)" != "$bytes" ]; then
  (cd "$work/src" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 cat) >"$work/all.h"
fi

seconds() {  # command...: the wall and CPU seconds of one run; warns when it wrote nothing (the
  # peers write every output into one directory, so files of the same name overwrite each other)
  local made
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || true
  made=$(find "$work/out" -type f 2>/dev/null | wc -l)
  [ "$made" -gt 0 ] || echo "warning: $made of $files outputs from: $* ($(head -c 300 "$work/stderr"))" >&2
  awk 'END { print $1, $2 + $3 }' "$work/time"
}
row() {  # name, "wall cpu"
  python3 -c 'import sys; n, (s, c), f, b = sys.argv[1], map(float, sys.argv[2].split()), int(sys.argv[3]), int(sys.argv[4]); print(f"| {n} | {s:.2f} | {c:.2f} | {f / s:.0f} | {b / s / 1e6:.1f} |")' \
    "$1" "$2" "$files" "$bytes"
}
best_of() {  # runs, command...: the shortest wall and CPU times of several runs
  local runs=$1 walls=() cpus=() wall cpu
  shift
  for _ in $(seq "$runs"); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    read -r wall cpu < <(seconds "$@")
    walls+=("$wall") cpus+=("$cpu")
  done
  echo "$(printf '%s\n' "${walls[@]}" | sort -g | head -1) $(printf '%s\n' "${cpus[@]}" | sort -g | head -1)"
}
ratio() {  # what, "wall cpu" of the many files, "wall cpu" of the one
  python3 -c 'import sys; w, c = map(float, sys.argv[2].split()); ow, oc = map(float, sys.argv[3].split()); print(f"{sys.argv[1]}: {ow / w * 100:.0f} % of the one file'"'"'s MB/s (wall), {oc / c * 100:.0f} % by CPU time")' \
    "$1" "$2" "$3"
}

one_process_per_file() {
  cd "$work/src" && find . -type f -print0 |
    xargs -0 -P "$1" -I{} sh -c 'mkdir -p "$0/out/$(dirname "$1")" && "$2" "$1" "$0/out/$1.html" CPP' \
      "$work" {} "$tintora"
}

echo "Tree: $files files, $bytes bytes, $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| command | seconds | CPU seconds | files/s | MB/s |"
echo "|---|---|---|---|---|"
one_file=$(best_of 3 "$tintora" -q -o "$work/out/all.h.html" "$work/all.h")
row "tintora -o, the same bytes in one file" "$one_file"
one_job=$(best_of 3 "$tintora" -q -j 1 -d "$work/out" -r "$work/src")
row "tintora -d -r, -j 1" "$one_job"
all_jobs=$(best_of 3 "$tintora" -q -d "$work/out" -r "$work/src")
row "tintora -d -r, -j $(nproc)" "$all_jobs"
if [ "${PEERS:-1}" != 0 ]; then
  row "tintora, one process per file, $(nproc) at a time" "$(best_of 1 one_process_per_file "$(nproc)")"
  row "highlight --batch-recursive" "$(best_of 1 sh -c "cd '$work/src' && highlight --batch-recursive='*.h*' --inline-css -O html --outdir='$work/out' --quiet")"
  row "source-highlight, all files in one call" "$(best_of 1 sh -c "cd '$work/src' && find . -type f -print0 | xargs -0 source-highlight -s cpp -f html --output-dir='$work/out'")"
fi
echo
ratio "-d -r, -j 1" "$one_job" "$one_file"
python3 -c 'import sys; print(f"-j {sys.argv[3]} runs {float(sys.argv[1].split()[0]) / float(sys.argv[2].split()[0]):.2f} times as fast as -j 1")' \
  "$one_job" "$all_jobs" "$(nproc)"
