#!/usr/bin/env bash
# Times Tintora against the syntax highlighters people use today, side by side in one run.
#
#   bench/compare.sh [RUNS]
#
# Installs the peers and hyperfine from Debian's packages, builds Tintora (Release), makes a
# reproducible corpus of real C and C++ headers from Debian -dev packages (10 MiB and 100 MiB),
# and prints one Markdown table: median time, MB/s, peak memory and each peer's time as a
# multiple of Tintora's. Peers write HTML with inline styles where they can.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
work=${TINTORA_BENCH_DIR:-/tmp/tintora-bench}
mkdir -p "$work"

. bench/common.sh
tintora_install_packages hyperfine time highlight source-highlight python3-pygments \
  libkf5syntaxhighlighting-tools libboost1.74-dev libc6-dev linux-libc-dev qt6-base-dev
bench_build_tintora

# The corpus: the headers of these packages in file-name order, repeated as needed, cut at a
# line end.
make_corpus() {
  local size=$1 out=$2
  dpkg -L libc6-dev linux-libc-dev libboost1.74-dev qt6-base-dev | grep -E '\.(h|hpp)$' | LC_ALL=C sort |
    bench_concat "$size" "$out"
}
make_corpus $((10 << 20)) "$work/corpus-10.h"
make_corpus $((100 << 20)) "$work/corpus-100.h"
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(1024); sys.stdout.buffer.write(d[: d.rfind(b"\n") + 1])' \
  "$work/corpus-10.h" >"$work/corpus-1k.h"

declare -A commands=(
  [tintora]="$tintora {in} $work/out-tintora.html CPP"
  [kate-syntax-highlighter]="kate-syntax-highlighter -f html -s C++ -o $work/out-kate.html {in}"
  [highlight]="highlight -S cpp --inline-css -O html -i {in} -o $work/out-highlight.html"
  [source-highlight]="source-highlight -s cpp -f html -i {in} -o $work/out-source-highlight.html"
  [pygmentize]="pygmentize -l cpp -f html -O noclasses=True -o $work/out-pygmentize.html {in}"
)
order=(tintora kate-syntax-highlighter highlight source-highlight pygmentize)

median_seconds() {  # name, input
  local command=${commands[$1]//\{in\}/$2}
  # After a sync, so that no run waits for the disk to take what an earlier one left behind.
  hyperfine --runs "$runs" --warmup 1 --prepare sync --export-json "$work/$1.json" "$command" \
    >/dev/null 2>&1
  bench_median "$work/$1.json" 0
}
peak_mib() {  # name, input
  local command=${commands[$1]//\{in\}/$2}
  /usr/bin/time -f %M $command 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.0f", $1 / 1024 }'
}

echo "Corpus: $work/corpus-10.h ($(stat -c %s "$work/corpus-10.h") bytes), median of $runs runs, $(nproc) cores"
echo
echo "| program | time (s) | MB/s | peak MiB | time / Tintora's |"
echo "|---|---|---|---|---|"
bytes=$(stat -c %s "$work/corpus-10.h")
base=""
for name in "${order[@]}"; do
  seconds=$(median_seconds "$name" "$work/corpus-10.h")
  [ -z "$base" ] && base=$seconds
  python3 - "$name" "$seconds" "$bytes" "$(peak_mib "$name" "$work/corpus-10.h")" "$base" <<'EOF'
import sys
name, seconds, size, mib, base = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4], float(sys.argv[5])
print(f"| {name} | {seconds:.3f} | {size / seconds / 1e6:.1f} | {mib} | {seconds / base:.1f}x |")
EOF
done

echo
echo "Tintora alone:"
echo
echo "| input | time (s) | MB/s | peak MiB | bytes of memory per input byte |"
echo "|---|---|---|---|---|"
for input in corpus-1k.h corpus-10.h corpus-100.h; do
  seconds=$(median_seconds tintora "$work/$input")
  python3 - "$input" "$seconds" "$(stat -c %s "$work/$input")" "$(peak_mib tintora "$work/$input")" <<'EOF'
import sys
name, seconds, size, mib = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
print(f"| {name} | {seconds:.4f} | {size / seconds / 1e6:.1f} | {mib:.0f} | {mib * 2**20 / size:.1f} |")
EOF
done
