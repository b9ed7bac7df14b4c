#!/usr/bin/env bash
# Times Tintora against kate-syntax-highlighter (KDE's syntax-highlighting engine) language by
# language, on real code of each language from several projects of different authors.
#
#   bench/compare_languages.sh [KEY]...
#
# KEYs are Tintora's language keys (CPP, PYTHON, ...); by default every language that both
# Tintora and kate know. Each language's code comes from three or more sources, gathered at run
# time and kept under $TINTORA_BENCH_DIR (/tmp/tintora-bench by default), never in the
# repository:
#   deb:PACKAGE       a Debian package, downloaded with apt-get download and unpacked (never
#                     installed); LINUX_HEADERS stands for the newest linux-headers-*-common
#   npm:PACKAGE       an npm package, fetched with npm pack (where npm is installed) and unpacked
#   mirror:OWNER/NAME a git repository's newest commit, from a local mirror under
#                     $TINTORA_BENCH_MIRRORS (/work/.mirror by default: OWNER+NAME/repo); a
#                     source without its mirror is left out with a warning
#   history:SOURCE    for Diff, `git log -p` of this repository (.) or of a mirror
#   system:shell      this machine's shell scripts in /usr/bin, /usr/sbin and /etc/init.d
# Each source gives an equal share of SIZE_MB (4 by default), its files in a stable order and
# repeated where it has too few, cut at a line end. Inputs and outputs lie on tmpfs
# ($TINTORA_BENCH_TMPFS, /dev/shm by default) so that neither program waits on a disk.
# hyperfine times `tintora -l KEY -o OUT IN` and `kate-syntax-highlighter -f html -s SYNTAX -o
# OUT IN` (RUNS runs each, 5 by default, after one warm-up) and the medians are compared; the
# goal is five times kate's speed, ten for C/C++.
#
# Beside each language stand its floor, `cp` of the input plus writing as many bytes as
# Tintora's output holds (from memory, with dd), the least that reading the source and putting
# its HTML in place can cost, and the time of each of Tintora's stages by its --profile; the goal
# for the stages around the rules (reading, widening, writing, putting in place) is three times
# the floor. Prints one Markdown table. TINTORA=path/to/tintora times that
# program instead of a Release build of this tree.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
size=$(( ${SIZE_MB:-4} << 20 ))
cache=${TINTORA_BENCH_DIR:-/tmp/tintora-bench}/languages
mirrors=${TINTORA_BENCH_MIRRORS:-/work/.mirror}
work=${TINTORA_BENCH_TMPFS:-/dev/shm}/tintora-languages
mkdir -p "$cache/debs" "$cache/npm" "$cache/x" "$work/out"

. bench/common.sh
tintora_install_packages libkf5syntaxhighlighting-tools git hyperfine
if [ -n "${TINTORA:-}" ]; then tintora=$(realpath "$TINTORA"); else bench_build_tintora; fi

# key | kate syntax name | sources (see above); which of their files are taken is in find_args.
languages=(
  "CPP|C++|deb:libboost1.74-dev deb:qt6-base-dev deb:libglm-dev deb:nlohmann-json3-dev"
  "JAVA|Java|deb:openjdk-17-source mirror:google/gson mirror:junit-team/junit4"
  "PHP|PHP (HTML)|deb:php-doctrine-dbal deb:php-league-commonmark deb:php-twig deb:php-monolog deb:php-symfony-console"
  "SQL|SQL (PostgreSQL)|deb:postgresql-15 deb:postgresql-15-postgis-3-scripts deb:postgresql-15-pgtap deb:mariadb-test-data"
  "DELPHI|Pascal|deb:fpc-source-3.2.2 deb:lazarus-src-2.2 mirror:danieleteti/delphimvcframework"
  "PYTHON|Python|deb:libpython3.11-stdlib deb:python3-django deb:python3-numpy deb:python3-requests"
  "JS|JavaScript|deb:node-acorn deb:node-express deb:node-semver deb:node-yargs deb:node-lodash deb:libjs-jquery-ui"
  "TS|TypeScript|npm:rxjs npm:zod npm:effect npm:@trpc/server"
  "SHELL|Bash|system:shell mirror:git/git deb:bash-completion"
  "RUST|Rust|deb:librust-tokio-dev deb:librust-regex-dev deb:librust-syn-dev deb:librust-clap-dev deb:librust-rand-dev deb:librust-hyper-dev"
  "GO|Go|deb:golang-1.19-src deb:golang-github-spf13-cobra-dev deb:golang-github-stretchr-testify-dev deb:golang-github-prometheus-client-golang-dev"
  "OBJC|Objective-C|deb:libgnustep-base-dev mirror:AFNetworking/AFNetworking mirror:SDWebImage/SDWebImage mirror:CocoaLumberjack/CocoaLumberjack"
  "HASKELL|Haskell|deb:hugs mirror:jgm/pandoc mirror:koalaman/shellcheck mirror:haskell/containers"
  "COBOL|COBOL|deb:gnucobol3 mirror:OCamlPro/gnucobol-contrib mirror:aws-samples/aws-mainframe-modernization-carddemo mirror:openmainframeproject/cobol-programming-course"
  "HTML|HTML|deb:python3.11-doc deb:libghc-pandoc-doc deb:sqlite3-doc"
  "XML|XML|deb:docbook-xsl deb:iso-codes deb:shared-mime-info"
  "CSS|CSS|deb:libjs-bootstrap4 deb:libjs-jquery-ui deb:python3.11-doc"
  "JSON|JSON|deb:iso-codes deb:ansible deb:node-typescript"
  "YAML|YAML|deb:ansible mirror:rubocop/rubocop mirror:jekyll/jekyll mirror:jupyter/docker-stacks"
  "TOML|TOML|deb:librust-tokio-dev deb:librust-regex-dev deb:librust-syn-dev mirror:fortran-lang/fpm mirror:alecthomas/chroma"
  "MAKE|Makefile|deb:LINUX_HEADERS deb:libpython3.11-dev mirror:ThomasDickey/ncurses-snapshots mirror:bminor/bash"
  "DOCKER|Dockerfile|mirror:docker-library/php mirror:jessfraz/dockerfiles mirror:kstaken/dockerfile-examples mirror:nodejs/docker-node mirror:jupyter/docker-stacks"
  "MARKDOWN|Markdown|deb:ansible deb:librust-clap-dev deb:libjs-bootstrap4 mirror:PowerShell/PowerShell"
  "DIFF|Diff|history:. history:curl/curl history:madler/zlib history:libexpat/libexpat"
  "CS|C#|mirror:JamesNK/Newtonsoft.Json mirror:serilog/serilog mirror:App-vNext/Polly"
  "KOTLIN|Kotlin|mirror:Kotlin/kotlinx.coroutines mirror:square/okhttp mirror:InsertKoinIO/koin"
  "SCALA|Scala|mirror:typelevel/cats mirror:sbt/sbt mirror:scopt/scopt"
  "SWIFT|Swift|mirror:Alamofire/Alamofire mirror:vapor/vapor mirror:ReactiveX/RxSwift"
  "DART|Dart|mirror:felangel/bloc mirror:rrousselGit/riverpod mirror:google/built_value.dart"
  "FORTRAN|Fortran (Free Format)|mirror:fortran-lang/fpm mirror:fortran-lang/stdlib mirror:modern-fortran/neural-fortran"
  "LUA|Lua|deb:lua-penlight deb:lua-busted deb:lua-ldoc deb:luarocks"
  "PERL|Perl|deb:perl-modules-5.36 deb:libmojolicious-perl deb:libmoose-perl deb:libdbi-perl"
  "RUBY|Ruby|deb:libruby3.1 deb:ruby-rack deb:ruby-rspec-core deb:jekyll"
  "POWERSHELL|PowerShell|mirror:PowerShell/PowerShell mirror:dahlbyk/posh-git mirror:pester/Pester mirror:PowerShell/PSScriptAnalyzer"
  "R|R Script|mirror:r-lib/withr mirror:tidyverse/dplyr mirror:Rdatatable/data.table mirror:r-lib/testthat"
  "TCL|Tcl/Tk|deb:libtcl8.6 deb:tcllib deb:tklib"
  "ERLANG|Erlang|deb:erlang-src mirror:erlang/rebar3 mirror:ninenines/cowboy mirror:processone/ejabberd"
  "CLOJURE|Clojure|mirror:clojure/core.async mirror:ring-clojure/ring mirror:clj-kondo/clj-kondo mirror:clojure/clojurescript"
  "CMAKE|CMake|deb:cmake-data deb:extra-cmake-modules mirror:StableCoder/cmake-scripts mirror:cpm-cmake/CPM.cmake"
)
# Tintora's languages left out, and why.
skipped=(
  "BAT: no three sources with enough batch files"
  "VB, VBS: kate has no Visual Basic .NET or VBScript syntax"
  "ETC: plain text, not a language"
)

# The find arguments that pick language KEY's files in a source's tree.
find_args() {
  case $1 in
    CPP) echo "( -name *.hpp -o -name *.h -o -name *.cpp -o -name *.cc )" ;;
    JAVA) echo "-name *.java -not -path */test/*" ;;
    PHP) echo "-name *.php" ;;
    SQL) echo "-name *.sql" ;;
    DELPHI) echo "( -name *.pas -o -name *.pp )" ;;
    PYTHON) echo "-name *.py -not -path */test/* -not -path */tests/*" ;;
    JS) echo "-name *.js -not -name *.min.js" ;;
    TS) echo "-name *.ts -not -name *.d.ts" ;;
    SHELL) echo "( -name *.sh -o -path */bash-completion/completions/* )" ;;
    RUST) echo "-name *.rs" ;;
    GO) echo "-name *.go -not -path */testdata/*" ;;
    OBJC) echo "( -name *.h -o -name *.m )" ;;
    HASKELL) echo "-name *.hs" ;;
    COBOL) echo "( -name *.cpy -o -name *.cob -o -name *.cbl -o -name *.CBL -o -name *.COB )" ;;
    HTML) echo "-name *.html" ;;
    XML) echo "( -name *.xml -o -name *.xsl )" ;;
    CSS) echo "-name *.css -not -name *.min.css" ;;
    JSON) echo "-name *.json" ;;
    YAML) echo "( -name *.yml -o -name *.yaml )" ;;
    TOML) echo "-name *.toml" ;;
    MAKE) echo "( -name Makefile -o -name Makefile.* -not -name *.fpc -o -name Kbuild -o -name *.mk )" ;;
    DOCKER) echo "-name Dockerfile*" ;;
    MARKDOWN) echo "-name *.md" ;;
    CS) echo "-name *.cs" ;;
    KOTLIN) echo "( -name *.kt -o -name *.kts )" ;;
    SCALA) echo "-name *.scala" ;;
    SWIFT) echo "-name *.swift" ;;
    DART) echo "-name *.dart" ;;
    FORTRAN) echo "( -name *.f90 -o -name *.F90 )" ;;
    LUA) echo "-name *.lua" ;;
    PERL) echo "( -name *.pm -o -name *.pl )" ;;
    RUBY) echo "-name *.rb" ;;
    POWERSHELL) echo "( -name *.ps1 -o -name *.psm1 )" ;;
    R) echo "( -name *.R -o -name *.r )" ;;
    TCL) echo "-name *.tcl" ;;
    ERLANG) echo "( -name *.erl -o -name *.hrl )" ;;
    CLOJURE) echo "( -name *.clj -o -name *.cljs -o -name *.cljc )" ;;
    CMAKE) echo "( -name *.cmake -o -name CMakeLists.txt )" ;;
  esac
}

# The newest linux-headers-*-common that Debian offers, for its Kbuild makefiles.
linux_headers=$(apt-cache search --names-only '^linux-headers-[0-9.+a-z-]*-common$' 2>/dev/null |
  cut -d' ' -f1 | sort -V | tail -n 1)

# The git directory of a mirrored repository OWNER/NAME, or nothing.
mirror_git() {
  local repo=$mirrors/${1/\//+}/repo
  if [ -f "$repo/HEAD" ]; then echo "$repo"; elif [ -f "$repo/.git/HEAD" ]; then echo "$repo/.git"; fi
}

# Unpacks SOURCE (once) and prints the directory that holds its files; false, with a warning,
# when it cannot be had.
unpack() {
  local source=$1 kind=${1%%:*} name=${1#*:}
  [ "$name" = LINUX_HEADERS ] && name=$linux_headers
  local dir=$cache/x/${kind}-${name//\//+}
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.part" && mkdir -p "$dir.part"
    case $kind in
      deb)
        local deb
        deb=$(ls "$cache/debs/${name}"_*.deb 2>/dev/null | head -n 1 || true)
        if [ -z "$deb" ]; then
          (cd "$cache/debs" && apt-get download -q "$name" >/dev/null 2>&1) || true
          deb=$(ls "$cache/debs/${name}"_*.deb 2>/dev/null | head -n 1 || true)
        fi
        [ -n "$deb" ] && dpkg-deb -x "$deb" "$dir.part" ;;
      npm)
        local tgz
        tgz=$(cd "$cache/npm" && npm pack --silent "$name" 2>/dev/null | tail -n 1) &&
          [ -n "$tgz" ] && tar -xzf "$cache/npm/$tgz" -C "$dir.part" ;;
      mirror)
        local git
        git=$(mirror_git "$name")
        [ -n "$git" ] && git --git-dir="$git" archive --format=tar HEAD | tar -x -C "$dir.part" ;;
    esac || true
    if [ -z "$(ls -A "$dir.part")" ]; then
      rm -rf "$dir.part"
      echo "warning: $source not found" >&2
      return 1
    fi
    mv "$dir.part" "$dir"
  fi
  # The JDK's sources are inside a zip: java.base's are unpacked beside it.
  if [ "$source" = deb:openjdk-17-source ] && [ ! -d "$dir/src" ]; then
    python3 -c '
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
z.extractall(sys.argv[2], [n for n in z.namelist() if n.startswith("java.base/") and n.endswith(".java")])
' "$(find "$dir" -name src.zip | head -n 1)" "$dir/src"
  fi
  echo "$dir"
}

# Prints the files of language KEY from SOURCE, one a line, in a stable order; false when the
# source cannot be had.
files_of() {  # key, source
  local key=$1 source=$2
  case $source in
    system:shell)
      for f in /usr/bin/* /usr/sbin/* /etc/init.d/*; do
        [ -f "$f" ] && head -n 1 "$f" 2>/dev/null | grep -aqE '^#! ?(/usr)?/bin/(env )?(ba|da)?sh( |$)' &&
          echo "$f"
      done | LC_ALL=C sort
      return 0 ;;
    history:*)
      local repo=${source#history:} git
      local out=$cache/x/history-${repo//\//+}.diff
      if [ "$repo" = . ]; then git=$(git rev-parse --git-dir); else git=$(mirror_git "$repo"); fi
      if [ -z "$git" ]; then
        echo "warning: $source not found" >&2
        return 1
      fi
      # Enough history for any share, newest first.
      [ -s "$out" ] || git --git-dir="$git" log -p --no-color -n 20000 \
        --format='From %H%nSubject: %s%n' | head -c $((size * 2)) >"$out" || true
      echo "$out"
      return 0 ;;
  esac
  local dir
  dir=$(unpack "$source") || return 1
  # shellcheck disable=SC2046  # the find arguments split on spaces; their patterns stay
  # unexpanded because globbing is off here
  (set -f; find "$dir" -type f $(find_args "$key") | LC_ALL=C sort)
}

# Writes SIZE bytes into OUT from the file lists (one a line) named as arguments, an equal share
# from each, each list's files in order and repeated as needed, cut at a line end. Prints how
# many of the bytes are not repetition.
concat_shares() {  # out, list...
  python3 - "$size" "$@" <<'EOF'
import os, sys
size, out, lists = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
def share(files, want):
    data, distinct, seen = bytearray(), 0, False
    while len(data) < want:
        for f in files:
            text = open(f, "rb").read()
            if not text.endswith(b"\n"):
                text += b"\n"
            data += text
            if not seen:
                distinct += len(text)
            if len(data) >= want:
                break
        seen = True
    data = data[:want]
    return data[: data.rfind(b"\n") + 1], min(distinct, want)
result, distinct = bytearray(), 0
for i, path in enumerate(lists):
    files = [f for f in open(path).read().split("\n") if f and os.path.isfile(f)]
    part, new = share(files, (size - len(result)) // (len(lists) - i))
    result += part
    distinct += new
open(out + ".part", "wb").write(result)
os.rename(out + ".part", out)
print(distinct)
EOF
}

# The median milliseconds of each of Tintora's stages over RUNS conversions of IN by --profile:
# reading, widening, rules, writing, putting in place.
stage_ms() {  # key, in, out
  for _ in $(seq "$runs"); do
    LC_ALL=C.UTF-8 LANGUAGE='' "$tintora" --profile -l "$1" -o "$3" "$2" 2>&1 >/dev/null |
      sed -n 's/^stages: reading \([0-9.]*\) ms, widening \([0-9.]*\) ms, rules \([0-9.]*\) ms, writing \([0-9.]*\) ms, putting in place \([0-9.]*\) ms$/\1 \2 \3 \4 \5/p'
  done | python3 -c '
import statistics, sys
rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
print(" ".join(f"{statistics.median(column):.1f}" for column in zip(*rows)) if rows else "0 0 0 0 0")'
}

wanted=("$@")
table=()
for entry in "${languages[@]}"; do
  IFS='|' read -r key syntax sources <<<"$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $key "* ]]; then continue; fi
  lists=() names=()
  for source in $sources; do
    list=$work/$key.$((${#lists[@]})).files
    if files_of "$key" "$source" >"$list" && [ -s "$list" ]; then
      lists+=("$list")
      names+=("${source#*:}")
    else
      echo "warning: no $key code in $source" >&2
    fi
  done
  if [ ${#lists[@]} -eq 0 ]; then
    echo "warning: no code for $key" >&2
    continue
  fi
  input=$work/$key.in ours=$work/out/$key-tintora.html theirs=$work/out/$key-kate.html
  distinct=$(concat_shares "$input" "${lists[@]}")
  bytes=$(stat -c %s "$input")
  echo "timing $key (${#lists[@]} sources: ${names[*]})" >&2
  "$tintora" -l "$key" -o "$ours" "$input"
  out_bytes=$(stat -c %s "$ours")
  if ! hyperfine -N -w 1 -r "$runs" --export-json "$work/$key.json" \
    "$tintora -l $key -o $ours $input" \
    "kate-syntax-highlighter -f html -s '$syntax' -o $theirs $input" \
    "cp $input $work/out/$key-copy.in" \
    "dd if=/dev/zero of=$work/out/$key-bytes.html bs=1M count=$out_bytes iflag=count_bytes" \
    >/dev/null 2>"$work/$key.err"; then
    table+=("| $key | $syntax | failed (see $work/$key.err) |")
    continue
  fi
  read -r reading widening rules writing placing <<<"$(stage_ms "$key" "$input" "$ours")"
  table+=("$(python3 - "$key" "$syntax" "${#lists[@]}" "$bytes" "$distinct" \
    "$(bench_median "$work/$key.json" 0)" "$(bench_median "$work/$key.json" 1)" \
    "$(bench_median "$work/$key.json" 2)" "$(bench_median "$work/$key.json" 3)" \
    "$reading" "$widening" "$rules" "$writing" "$placing" <<'EOF'
import sys
key, syntax, sources = sys.argv[1:4]
size, distinct = int(sys.argv[4]), int(sys.argv[5])
ours, kate, copy, write = (float(s) * 1000 for s in sys.argv[6:10])
reading, widening, rules, writing, placing = map(float, sys.argv[10:15])
goal = 10 if key == "CPP" else 5
ratio = kate / ours
floor = copy + write
around = reading + widening + writing + placing
print(f"| {key} | {syntax} | {sources} | {size / 1e6:.1f} | {distinct / 1e6:.2f} | {ours:.0f} | "
      f"{kate:.0f} | {ratio:.1f} | {goal} | {'yes' if ratio >= goal else 'no'} | "
      f"{floor:.1f} | {reading:.1f} / {widening:.1f} / {rules:.1f} / {writing:.1f} / {placing:.1f} | "
      f"{around / floor:.1f} |")
EOF
  )")
  echo "${table[-1]}" >&2  # a long run shows each row as it is made
done

echo "Inputs and outputs on tmpfs; hyperfine, median of $runs runs each (1 warm-up), $(nproc) cores, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| language | kate syntax | sources | MB | distinct MB | Tintora ms | kate ms | kate / Tintora | goal | met | floor ms | read / widen / rules / write / place ms | around the rules / floor |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${table[@]}"
echo
echo "floor: cp of the input plus writing as many bytes as Tintora's output holds (dd from /dev/zero), each a process of its own. Stages: Tintora's --profile, median of $runs runs; around the rules: reading, widening, writing and putting in place together, whose goal is at most 3 times the floor."
echo
echo "Not measured:"
printf -- '- %s\n' "${skipped[@]}"
