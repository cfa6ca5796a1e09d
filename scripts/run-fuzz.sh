#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# from its seed corpus; fails on any crash or sanitizer report.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=$(ls store/*_fuzz.cpp 2>/dev/null || true)
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIA_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 --target fuzz_targets
for src in $targets; do
  name=$(basename "$src" .cpp)
  corpus=$(mktemp -d)
  cp -r "store/fuzz_corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  "$build/store/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus"
  rm -rf "$corpus"
done
