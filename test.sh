#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, a
# build with AddressSanitizer + UndefinedBehaviorSanitizer, and the fuzzers
# for a short bounded time. Runs headless (no display, no sound card).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
kz_install_deps

JOBS=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export CTEST_OUTPUT_ON_FAILURE=1
# Line tables are all a failure report needs, and write far less debug data.
# (Debug information never changes the code generated.)
LINES_ONLY=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
            -DCMAKE_C_FLAGS_DEBUG="-g1" -DCMAKE_CXX_FLAGS_DEBUG="-g1")

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LINES_ONLY[@]}" >/dev/null
cmake --build build -j"$JOBS"

# Each test in a process of its own. The scripted playthrough, minutes of
# real time, runs once: in the sanitizer stage, where it also checks memory.
echo "== tests"
ctest --test-dir build -j"$JOBS" --timeout 600 -LE playthrough

# The sanitizer build makes no data (it uses data/ from the build above) and
# runs each test program whole, so that state a test leaves behind shows.
echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKZ_SANITIZE=ON -DKZ_BENCH=OFF -DKZ_DATA=OFF \
  -DKZ_TEST_WHOLE=ON "${LINES_ONLY[@]}" >/dev/null
cmake --build build-asan -j"$JOBS"
echo "== sanitizer tests"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$JOBS" --timeout 900

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzzers"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_FUZZ=ON -DKZ_DATA=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${LINES_ONLY[@]}" >/dev/null
  targets=()
  for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
  cmake --build build-fuzz -j"$JOBS" --target "${targets[@]}"
  # A bounded time per target (the total shared out, 10 to 30 s each); the
  # targets run side by side, JOBS at a time.
  FUZZ_TOTAL_SECONDS="${FUZZ_TOTAL_SECONDS:-240}"
  per_target=$(( FUZZ_TOTAL_SECONDS / ${#targets[@]} ))
  [ "$per_target" -gt 30 ] && per_target=30
  [ "$per_target" -lt 10 ] && per_target=10
  FUZZ_SECONDS="${FUZZ_SECONDS:-$per_target}"
  fuzz_one() {
    local name=$1
    local corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
      cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    fi
    # Undefined behaviour stops the run as it stops the sanitizer tests.
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "build-fuzz/fuzz/fuzz_$name" -max_total_time="$FUZZ_SECONDS" \
      -print_final_stats=0 "$corpus" 2>build-fuzz/"$name".log; then
      echo "-- fuzz_$name: ${FUZZ_SECONDS}s, no fault"
    else
      echo "-- fuzz_$name failed:"
      tail -n 60 build-fuzz/"$name".log
      return 1
    fi
  }
  export -f fuzz_one
  export FUZZ_SECONDS
  for src in fuzz/*.cpp; do basename "$src" .cpp; done |
    xargs -P "$JOBS" -I{} bash -c 'fuzz_one "$1"' _ {}
fi
echo "== all tests passed"
