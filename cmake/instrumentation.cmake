# Sanitizer and fuzzing instrumentation for every target of this project (not for the
# prebuilt libraries it links). Meant for separate build directories: build-asan, build-fuzz.

if(TINTORA_SANITIZE)
  # Any finding stops the program, so a test or fuzz run cannot pass over it.
  set(TINTORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${TINTORA_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignorelist.txt)
  endif()
  add_link_options(${TINTORA_SANITIZER_FLAGS})
endif()

if(TINTORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TINTORA_FUZZ needs Clang (libFuzzer), e.g. CXX=clang++-14")
  endif()
  # Coverage feedback for libFuzzer in all our code; only the fuzz targets link libFuzzer, and
  # every other program links the coverage runtime, so tests and benchmarks link too.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
