# The package stage of ./test, sourced after scripts/setup.sh: the Debian package is packed
# from the normal build (cpack, no second build) and met as a user meets it. Also runs alone:
#   scripts/package_check.sh [BUILD_DIR]
# 1. lintian finds no error in it;
# 2. unpacked into a scratch root, it holds every installed file in its place, and the
#    program runs from there: its version, a conversion with the shipped words and a theme,
#    its window program (offscreen), and its manual pages render without a warning;
# 3. only on a throwaway machine, as root (TINTORA_PACKAGE_INSTALL=1, set by .ci/run, or else
#    CI=true): dpkg installs it, upgrades it to a newer version and removes it, leaving none
#    of its files; whatever fails, the package is purged again.

# The tools of this stage and of the packaging tests in ctest.
TINTORA_PACKAGE_CHECK_PACKAGES=(lintian dpkg-dev file man-db desktop-file-utils appstream
  shared-mime-info zsh fish)

# Files that must be in the package, under /usr.
TINTORA_PACKAGE_FILES=(
  bin/tintora bin/tintora-import lib/tintora/tintora-window
  share/tintora/words/cpp.txt share/tintora/themes/github-dark.theme
  share/man/man1/tintora.1.gz share/man/man1/tintora-import.1.gz share/man/man5/tintora-words.5.gz
  share/bash-completion/completions/tintora share/zsh/vendor-completions/_tintora
  share/fish/vendor_completions.d/tintora.fish
  share/applications/tintora.desktop share/metainfo/example.tintora.Tintora.metainfo.xml
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tintora.png
  share/doc/tintora/copyright share/doc/tintora/changelog.gz
  share/locale/ja/LC_MESSAGES/tintora.mo
)

tintora_package_check() {
  (
    set -euo pipefail
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    deb=$(tintora_package_build "${1:-build}" "$work")
    tintora_package_lint "$deb"
    tintora_package_unpacked "$deb" "$work"
    tintora_package_install "$deb" "$work"
  )
}

# Packs the package in BUILD_DIR and prints its path.
tintora_package_build() {
  local build=$1 work=$2
  (cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    return 1
  }
  ls "$work"/cpack/tintora_*.deb
}

tintora_package_lint() {
  echo "lintian $(basename "$1")" >&2
  lintian --fail-on error --tag-display-limit 0 "$1" >&2
}

# Runs the program of ROOT/usr untouched by this machine's Tintora settings, with HOME (the
# window's settings) in SCRATCH.
tintora_package_run() {
  local root=$1 scratch=$2
  shift 2
  env -u TINTORA_WORDS_DIR -u TINTORA_THEME -u TINTORA_ENCODING -u DISPLAY -u WAYLAND_DISPLAY \
    -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$scratch" "$root/usr/bin/tintora" "$@"
}

# The program as it runs once installed in ROOT: its version, a conversion with the words and
# the theme it finds beside itself, and its window program.
tintora_package_runs() {
  local root=$1 version=$2 scratch=$3/runs got status=0
  mkdir -p "$scratch"
  got=$(tintora_package_run "$root" "$scratch" --version)
  [[ $got == *" $version" ]] || { echo "--version says '$got', not $version" >&2; return 1; }
  # The Japanese texts are found beside the program, where the locale exists.
  if locale -a | grep -qx ja_JP.utf8; then
    env LC_ALL=ja_JP.UTF-8 HOME="$scratch" "$root/usr/bin/tintora" --help >"$scratch/help.ja"
    read -r got <"$scratch/help.ja"
    [[ $got == "使い方: "* ]] || { echo "--help under ja_JP.UTF-8 begins '$got'" >&2; return 1; }
  fi
  printf 'int main() { return 0; }\n' > "$scratch/a.c"
  tintora_package_run "$root" "$scratch" -q --theme github-dark -o "$scratch/a.html" "$scratch/a.c"
  local background
  background=$(sed -n 's/^background *= *\(#[0-9A-Fa-f]*\).*/\1/p' \
    "$root/usr/share/tintora/themes/github-dark.theme")
  if ! grep -q '>int</font>' "$scratch/a.html" \
    || ! grep -qi "bgcolor=\"$background\"" "$scratch/a.html"; then
    echo "the conversion with the installed words and theme gave:" >&2
    cat "$scratch/a.html" >&2
    return 1
  fi
  # The window runs until it is closed: stopped after a few seconds, it was still running,
  # while a module that cannot be loaded ends the program at once with status 1.
  QT_QPA_PLATFORM=offscreen timeout 3 \
    env -u TINTORA_WORDS_DIR HOME="$scratch" "$root/usr/bin/tintora" 2>"$scratch/window.log" \
    || status=$?
  [ "$status" -eq 124 ] || {
    echo "the window did not start (status $status):" >&2
    cat "$scratch/window.log" >&2
    return 1
  }
}

# Unpacks the package into WORK/root: every file in its place, the program runs from there
# and the manual pages render without a warning.
tintora_package_unpacked() {
  local deb=$1 work=$2 root=$2/root file warnings
  dpkg-deb -x "$deb" "$root"
  for file in "${TINTORA_PACKAGE_FILES[@]}"; do
    [ -f "$root/usr/$file" ] || { echo "the package lacks /usr/$file" >&2; return 1; }
  done
  tintora_package_runs "$root" "$(dpkg-deb -f "$deb" Version)" "$work"
  for file in "$root"/usr/share/man/man*/*.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "man -l $file: $warnings" >&2; return 1; }
  done
  echo "Unpacked $(basename "$deb"): its files are in place and the program runs" >&2
}

# Installs, upgrades and removes the package for real, where that is allowed.
tintora_package_install() {
  local deb=$1 work=$2
  case ${TINTORA_PACKAGE_INSTALL:-${CI:-0}} in
    1 | true) ;;
    *) echo "Not installed with dpkg (TINTORA_PACKAGE_INSTALL=1 or CI=true, as root, does)" >&2
       return 0 ;;
  esac
  [ "$(id -u)" -eq 0 ] || { echo "Not installed with dpkg: not root" >&2; return 0; }
  if dpkg-query -W -f='${Status}' tintora 2>/dev/null | grep -q 'ok installed'; then
    echo "tintora is installed already; not installed again with dpkg" >&2
    return 0
  fi
  # The same package as a later version, for the upgrade.
  local version newer
  version=$(dpkg-deb -f "$deb" Version)
  dpkg-deb -R "$deb" "$work/newer"
  sed -i "s/^Version: .*/Version: $version+1/" "$work/newer/DEBIAN/control"
  newer=$work/tintora-newer.deb
  dpkg-deb --root-owner-group -b "$work/newer" "$newer" >/dev/null
  (
    trap 'dpkg --purge tintora >/dev/null 2>&1 || true' EXIT
    dpkg -i "$deb" >&2
    tintora_package_runs / "$version" "$work"
    dpkg -i "$newer" >&2
    [ "$(dpkg-query -W -f='${Version}' tintora)" = "$version+1" ] \
      || { echo "dpkg did not upgrade tintora to $version+1" >&2; exit 1; }
    tintora_package_runs / "$version" "$work"
    # man and bash find the manual pages and the completion where they look.
    [ "$(man -w tintora-words)" = /usr/share/man/man5/tintora-words.5.gz ] \
      || { echo "man does not find tintora-words(5)" >&2; exit 1; }
    bash -c '. /usr/share/bash-completion/completions/tintora && complete -p tintora' >/dev/null
    dpkg -r tintora >&2
    dpkg --purge tintora >&2
    local left
    left=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' \
      | while read -r file; do [ ! -e "$file" ] || echo "$file"; done)
    [ -z "$left" ] || { echo "left after removal: $left" >&2; exit 1; }
  )
  echo "Installed, upgraded and removed with dpkg" >&2
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  cd "$(dirname "$0")/.."
  tintora_package_check "${1:-build}"
fi
