#!/usr/bin/env bash
# Times Tintora against kate-syntax-highlighter (KDE's syntax-highlighting engine) language by
# language, on real code of each language.
#
#   bench/compare_languages.sh [KEY]...
#
# KEYs are Tintora's language keys (CPP, PYTHON, ...); by default every language that both
# Tintora and kate know and for which Debian ships code. The code is gathered at run time from
# Debian packages (downloaded with apt-get download and unpacked under $TINTORA_BENCH_DIR, never
# installed) or, for shell scripts, from this machine's /usr/bin, /usr/sbin and /etc/init.d; for
# Diff it is this repository's own history (git log -p). Each language's files, in the order
# given below and repeated as needed, are cut at a line end to SIZE_MB (4 by default) and timed
# side by side (RUNS rounds, 3 by default, after one warm-up; see bench_side_by_side):
# `tintora -l KEY -o OUT IN` and `kate-syntax-highlighter -f html -s SYNTAX -o OUT IN`.
# Prints one Markdown table; "distinct MB" is how much of the input is not repetition.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-3}
size=$(( ${SIZE_MB:-4} << 20 ))
work=${TINTORA_BENCH_DIR:-/tmp/tintora-bench}/languages
mkdir -p "$work/debs" "$work/x" "$work/out"

. bench/common.sh
tintora_install_packages libkf5syntaxhighlighting-tools git
bench_build_tintora

# key | kate syntax name | Debian packages (LINUX_HEADERS: the newest linux-headers-*-common);
# which of their files are taken is in files_of.
languages=(
  "CPP|C++|libboost1.74-dev"
  "JAVA|Java|openjdk-17-source"
  "PHP|PHP (HTML)|php-doctrine-dbal php-league-commonmark php-twig php-monolog php-symfony-console php-guzzlehttp-psr7"
  "SQL|SQL (PostgreSQL)|postgresql-15"
  "DELPHI|Pascal|fpc-source-3.2.2"
  "PYTHON|Python|libpython3.11-stdlib"
  "JS|JavaScript|node-acorn node-express node-semver node-yargs node-lodash libjs-jquery-ui"
  "TS|TypeScript|node-typescript node-lodash node-semver node-yargs"
  "SHELL|Bash|"
  "RUST|Rust|librust-tokio-dev librust-regex-dev librust-syn-dev librust-serde-dev librust-nom-dev librust-clap-dev librust-rand-dev librust-hyper-dev librust-libc-dev"
  "GO|Go|golang-1.19-src"
  "OBJC|Objective-C|libgnustep-base-dev libgnustep-gui-dev"
  "HASKELL|Haskell|hugs"
  "COBOL|COBOL|gnucobol3"
  "HTML|HTML|python3.11-doc"
  "XML|XML|docbook-xsl iso-codes"
  "CSS|CSS|libjs-bootstrap4 libjs-jquery-ui python3.11-doc"
  "JSON|JSON|iso-codes ansible"
  "YAML|YAML|ansible"
  "TOML|TOML|librust-tokio-dev librust-regex-dev librust-syn-dev librust-serde-dev librust-nom-dev librust-clap-dev librust-rand-dev librust-hyper-dev librust-libc-dev ansible"
  "MAKE|Makefile|LINUX_HEADERS postgresql-server-dev-15 libpython3.11-dev"
  "DOCKER|Dockerfile|golang-1.19-src ansible"
  "MARKDOWN|Markdown|ansible librust-tokio-dev librust-regex-dev librust-clap-dev libjs-bootstrap4"
  "DIFF|Diff|"
)
# Tintora's languages left out, and why.
skipped=(
  "CS: no C# sources in Debian's binary packages"
  "VB: kate has no Visual Basic .NET syntax, and Debian ships no VB sources"
  "KOTLIN, SCALA, SWIFT, DART: Debian ships no sources of these (only compilers or nothing)"
  "FORTRAN: no Fortran sources in Debian's binary packages (libarpack2-dev etc. hold headers only)"
  "ETC: plain text, not a language"
)

# The newest linux-headers-*-common that Debian offers, for its Kbuild makefiles.
linux_headers=$(apt-cache search --names-only '^linux-headers-[0-9.+a-z-]*-common$' 2>/dev/null |
  cut -d' ' -f1 | sort -V | tail -n 1)

# Downloads and unpacks PACKAGE into $work/x/PACKAGE (once); false when Debian lacks it.
unpack() {
  local package=$1
  [ -d "$work/x/$package" ] && return 0
  local deb
  deb=$(ls "$work/debs/${package}"_*.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    (cd "$work/debs" && apt-get download -q "$package" >/dev/null 2>&1) || {
      echo "warning: Debian package $package not found" >&2
      return 1
    }
    deb=$(ls "$work/debs/${package}"_*.deb | head -n 1)
  fi
  dpkg-deb -x "$deb" "$work/x/$package.part" && mv "$work/x/$package.part" "$work/x/$package"
}

# The JDK's sources are inside a zip: unpacks java.base's into $work/x/openjdk-17-source/src.
unzip_jdk() {
  local package=openjdk-17-source
  if [ ! -d "$work/x/$package/src" ]; then
    python3 -c '
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
z.extractall(sys.argv[2], [n for n in z.namelist() if n.startswith("java.base/") and n.endswith(".java")])
' "$(find "$work/x/$package" -name src.zip | head -n 1)" "$work/x/$package/src"
  fi
}

# Prints the files of language KEY, one a line, in a stable order.
files_of() {  # key, packages...
  local key=$1 dirs=() package
  shift
  for package in "$@"; do
    [ "$package" = LINUX_HEADERS ] && package=$linux_headers
    unpack "$package" && dirs+=("$work/x/$package")
  done
  [ "$key" = JAVA ] && unzip_jdk
  local find_args
  case $key in
    CPP) find_args=(-name '*.hpp') ;;
    JAVA) find_args=(-path '*/src/java.base/*' -name '*.java') ;;
    PHP) find_args=(-name '*.php') ;;
    SQL) find_args=(-name '*.sql') ;;
    DELPHI) find_args=(\( -name '*.pas' -o -name '*.pp' \)) ;;
    PYTHON) find_args=(-name '*.py' -not -path '*/test/*') ;;
    JS) find_args=(-name '*.js' -not -name '*.min.js') ;;
    TS) find_args=(-name '*.ts') ;;
    RUST) find_args=(-name '*.rs') ;;
    GO) find_args=(-name '*.go' -not -path '*/testdata/*') ;;
    OBJC) find_args=(-name '*.h') ;;
    HASKELL) find_args=(-name '*.hs') ;;
    COBOL) find_args=(\( -name '*.cpy' -o -name '*.cob' -o -name '*.cbl' \)) ;;
    HTML) find_args=(-name '*.html') ;;
    XML) find_args=(\( -name '*.xml' -o -name '*.xsl' \)) ;;
    CSS) find_args=(-name '*.css' -not -name '*.min.css') ;;
    JSON) find_args=(-name '*.json') ;;
    YAML) find_args=(\( -name '*.yml' -o -name '*.yaml' \)) ;;
    TOML) find_args=(-name '*.toml') ;;
    MAKE) find_args=(\( -name Makefile -o -name 'Makefile.*' -not -name '*.fpc' -o -name Kbuild
      -o -name '*.mk' \)) ;;
    DOCKER) find_args=(-name 'Dockerfile*') ;;
    MARKDOWN) find_args=(-name '*.md') ;;
    SHELL)
      for f in /usr/bin/* /usr/sbin/* /etc/init.d/*; do
        [ -f "$f" ] && head -n 1 "$f" 2>/dev/null | grep -aqE '^#! ?(/usr)?/bin/(env )?(ba|da)?sh( |$)' &&
          echo "$f"
      done | LC_ALL=C sort
      return 0 ;;
    DIFF)
      git log -p --no-color --format='From %H%nSubject: %s%n' >"$work/history.diff"
      echo "$work/history.diff"
      return 0 ;;
  esac
  for dir in "${dirs[@]}"; do
    find "$dir" -type f "${find_args[@]}" | LC_ALL=C sort
  done
}

wanted=("$@")
table=()
for entry in "${languages[@]}"; do
  IFS='|' read -r key syntax packages <<<"$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $key "* ]]; then continue; fi
  input=$work/$key.in
  # shellcheck disable=SC2086  # the package list splits on spaces
  files_of "$key" $packages >"$work/$key.files"
  distinct=$(tr '\n' '\0' <"$work/$key.files" | du -cb --files0-from=- 2>/dev/null | tail -n 1 | cut -f1)
  if [ "${distinct:-0}" -eq 0 ]; then
    echo "warning: no code for $key" >&2
    continue
  fi
  bench_concat "$size" "$input" <"$work/$key.files"
  echo "timing $key ($(wc -l <"$work/$key.files") files, $distinct distinct bytes)" >&2
  # Every run starts with nothing of an earlier run's output still waiting for the disk:
  # Tintora makes sure its output is on the disk before it replaces a file, and would otherwise
  # wait for what the runs before it left behind as well.
  if ! bench_side_by_side "$runs" "$work/$key.json" \
    "$tintora -l $key -o $work/out/$key-tintora.html $input" \
    "kate-syntax-highlighter -f html -s '$syntax' -o $work/out/$key-kate.html $input"; then
    table+=("| $key | $syntax | failed (run its two commands by hand on $input) |")
    continue
  fi
  table+=("$(python3 - "$key" "$syntax" "$(stat -c %s "$input")" "$distinct" \
    "$(bench_median "$work/$key.json" 0)" "$(bench_median "$work/$key.json" 1)" <<'EOF'
import sys
key, syntax, size, distinct, ours, kate = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
print(f"| {key} | {syntax} | {size / 1e6:.1f} | {min(distinct, size) / 1e6:.2f} | {ours:.3f} | {kate:.3f} | {kate / ours:.1f} | {size / ours / 1e6:.1f} |")
EOF
  )")
done

echo "Median of $runs runs each, taking turns, each after a sync (1 warm-up), $(nproc) cores, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| language | kate syntax | MB | distinct MB | tintora s | kate s | kate / tintora | tintora MB/s |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${table[@]}"
echo
echo "Not measured:"
printf -- '- %s\n' "${skipped[@]}"
