# The sanitizer stage of ./test, sourced after scripts/setup.sh: the core, the window and every
# test built with Clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-asan, the
# tests run there, then each fuzz target for a short run on its corpus.

. scripts/fuzz.sh

TINTORA_SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev)
TINTORA_FUZZ_SECONDS=${TINTORA_FUZZ_SECONDS:-30}

tintora_sanitizer_build() {
  tintora_install_packages "${TINTORA_SANITIZER_PACKAGES[@]}"
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTINTORA_SANITIZE=ON -DTINTORA_FUZZ=ON -DTINTORA_BUILD_BENCH=OFF -DTINTORA_WERROR=ON >/dev/null
  cmake --build build-asan -j2 >&2
}

tintora_sanitizer_tests() {
  (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@")
}

tintora_fuzz_smoke() {
  local target
  for target in "${TINTORA_FUZZERS[@]}"; do
    tintora_fuzz_run build-asan "$target" "$TINTORA_FUZZ_SECONDS"
  done
}
