#!/usr/bin/env bash
# Fuzzes the save-file reader and writer for a bounded time.
#   scripts/fuzz.sh [SECONDS]      (default 60)
# Seeds are copies of the sample streams in a temporary corpus; crashes land in
# build-fuzz/fuzz-artifacts/. WHEELIX_FUZZ_BUILD and WHEELIX_FIXTURES override the paths.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WHEELIX_FUZZ_BUILD:-$root/build-fuzz}"
fixtures="${WHEELIX_FIXTURES:-$root/tests/fixtures}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DWHEELIX_FUZZ=ON -DWHEELIX_TESTS=OFF \
  -DWHEELIX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target fuzz_nrbf -j"$(nproc)"

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$fixtures"/nrbf/*.dat "$fixtures"/nrbf/*.bin "$corpus"/
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

"$build/fuzz/fuzz_nrbf" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus"
