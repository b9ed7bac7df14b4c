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

# Times COMMANDs (command lines, split as a shell splits words, run without one) side by side:
# one warm-up run of each, then RUNS rounds in which each runs once in turn (the order
# reversed every other round), every run after a sync. Taking turns keeps a slow spell of the
# machine from falling on one command alone.
# Writes the times and medians to JSON in hyperfine's form; fails when a command fails.
bench_side_by_side() {  # runs, json, command...
  python3 - "$@" <<'EOF'
import json, os, shlex, statistics, subprocess, sys, time
runs, path, commands = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
times = [[] for _ in commands]
for round in range(runs + 1):
    turns = list(enumerate(commands))
    for i, command in turns[::-1] if round % 2 else turns:
        os.sync()
        start = time.perf_counter()
        subprocess.run(shlex.split(command), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if round > 0:
            times[i].append(time.perf_counter() - start)
results = [{"command": c, "median": statistics.median(t), "times": t}
           for c, t in zip(commands, times)]
json.dump({"results": results}, open(path, "w"))
EOF
}

# Prints the median seconds of command INDEX (0 first) in a hyperfine JSON export.
bench_median() {  # json, index
  python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['median'])" "$1" "$2"
}
