# shellcheck shell=bash
# Shared by the comparison scripts in bench/: build, corpus cutting, timing. Sourced, not run;
# the caller is at the repository root.

. scripts/setup.sh

# Builds Tintora (Release) in build-release and sets $tintora to the program.
bench_build_tintora() {
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
  cmake --build build-release -j1 --target tintora tintora_words >/dev/null
  tintora=$PWD/build-release/tintora
}

# Reads file names (one a line) on standard input and writes SIZE bytes of their contents to
# OUT: the files in the order given, repeated as needed, cut at a line end. Keeps an existing
# OUT.
bench_concat() {
  local size=$1 out=$2
  # A corpus made before is kept; its list of files is still read to the end, or the
  # command that writes it would fail on a closed pipe and stop the script.
  if [ -s "$out" ]; then cat >/dev/null; return 0; fi
  python3 -c '
import os, sys
size = int(sys.argv[1])
files = [f for f in sys.stdin.read().split("\n") if f and os.path.isfile(f)]
if not files:
    sys.exit("no input files")
data = bytearray()
while len(data) < size:
    for f in files:
        data += open(f, "rb").read()
        if not data.endswith(b"\n"):
            data += b"\n"
        if len(data) >= size:
            break
data = data[:size]
sys.stdout.buffer.write(data[: data.rfind(b"\n") + 1])
' "$size" >"$out.part" && mv "$out.part" "$out"
}

# Prints the median seconds of command INDEX (0 first) in a hyperfine JSON export.
bench_median() {  # json, index
  python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['median'])" "$1" "$2"
}
