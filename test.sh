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

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"

echo "== tests"
ctest --test-dir build -j"$JOBS" --timeout 600

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKZ_SANITIZE=ON -DKZ_BENCH=OFF -DKZ_DATA=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
echo "== sanitizer tests"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$JOBS" --timeout 900

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzzers"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_FUZZ=ON -DKZ_DATA=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  targets=()
  for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
  cmake --build build-fuzz -j"$JOBS" --target "${targets[@]}"
  # A bounded total, shared out among the targets (at least 10 s each).
  FUZZ_TOTAL_SECONDS="${FUZZ_TOTAL_SECONDS:-240}"
  per_target=$(( FUZZ_TOTAL_SECONDS / ${#targets[@]} ))
  [ "$per_target" -gt 30 ] && per_target=30
  [ "$per_target" -lt 10 ] && per_target=10
  FUZZ_SECONDS="${FUZZ_SECONDS:-$per_target}"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
      cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    fi
    echo "-- fuzz_$name for ${FUZZ_SECONDS}s"
    # Undefined behaviour stops the run as it stops the sanitizer tests.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "build-fuzz/fuzz/fuzz_$name" -max_total_time="$FUZZ_SECONDS" \
      -print_final_stats=0 "$corpus" 2>build-fuzz/"$name".log \
      || { tail -n 60 build-fuzz/"$name".log; exit 1; }
  done
fi
echo "== all tests passed"
