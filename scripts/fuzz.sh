#!/usr/bin/env bash
# Fuzzes the description reader: scripts/fuzz.sh BUILD_DIR [SECONDS]
# BUILD_DIR is a build configured with clang++ and -DWORDHOARD_FUZZ=ON in
# which the target fuzz_read_description has been built. The seeds are the
# built-in descriptions when BUILD_DIR/designs/descriptions.bin exists, and
# the hand-built samples always. Exits non-zero when the fuzzer finds a crash;
# the input that caused it is kept in BUILD_DIR/fuzz/artifacts/.
set -euo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
dir=$build/fuzz
fuzzer=$dir/fuzz_read_description
if [[ ! -x $fuzzer || ! -x $dir/fuzz_seed_writer ]]; then
  echo "fuzz.sh: $fuzzer is missing: build the target fuzz_read_description in $build first" >&2
  exit 2
fi

seeds=$dir/seeds
corpus=$dir/corpus
artifacts=$dir/artifacts
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
table=$build/designs/descriptions.bin
if [[ -f $table ]]; then
  "$dir/fuzz_seed_writer" "$seeds" "$table"
else
  echo "fuzz.sh: no built-in window table at $table; seeding with the hand-built samples"
  "$dir/fuzz_seed_writer" "$seeds"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# New inputs go to the corpus folder, kept between runs; the seeds are read only.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
