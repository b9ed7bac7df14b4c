# Shared set-up of ./run and ./test: Debian packages, configure, build. Sourced, not run.

TINTORA_PACKAGES=(
  build-essential cmake pkg-config gettext
  libboost-regex-dev libpcre2-dev libuchardet-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic
)

# Installs the packages named, or TINTORA_PACKAGES, that are missing.
tintora_install_packages() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${TINTORA_PACKAGES[@]}")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
}

# The locales the tests read the program's texts under: Japanese, and English besides C.
tintora_test_locales() {
  tintora_install_packages locales
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for locale in ja_JP en_US; do
    locale -a | grep -qx "$locale.utf8" \
      || "${sudo[@]}" localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
  done
}

tintora_setup() {
  tintora_install_packages
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR="${TINTORA_WERROR:-OFF}" >/dev/null
  cmake --build build -j2 >&2
}
