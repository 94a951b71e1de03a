#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fuzz target for
# a bounded time, the tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the ordinary build's tests, ending with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/wordhoard-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Fuzzing the description reader (clang, libFuzzer, ASan + UBSan).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DWORDHOARD_FUZZ=ON -DWORDHOARD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_read_description
bash scripts/fuzz.sh build-fuzz "${WORDHOARD_FUZZ_SECONDS:-60}"

# The tests under the sanitizers.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORDHOARD_SANITIZE=ON -DWORDHOARD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 300

# The ordinary build, its benchmarks built too, and its tests last.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDHOARD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300
