#!/usr/bin/env bash
# Builds the libFuzzer targets (<folder>/*_fuzz.cpp) with clang and runs each
# from its seed corpus in <folder>/fuzz_corpus/<target>/; FUZZ_SECONDS (default
# 60) is shared among the targets. Fails on any crash, hang or sanitizer
# report.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=$(ls */*_fuzz.cpp 2>/dev/null || true)
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
count=$(echo "$targets" | wc -w)
each=$(( seconds / count ))
[ "$each" -ge 1 ] || each=1
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIA_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 --target fuzz_targets
for src in $targets; do
  name=$(basename "$src" .cpp)
  folder=$(dirname "$src")
  corpus=$(mktemp -d)
  cp -r "$folder/fuzz_corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${each}s"
  status=0
  "$build/$folder/$name" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" >"$corpus.log" 2>&1 || status=$?
  grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units" "$corpus.log" || true
  if [ "$status" -ne 0 ]; then
    tail -60 "$corpus.log"
    echo "fuzz target $name failed (exit $status)"
    rm -rf "$corpus" "$corpus.log"
    exit 1
  fi
  rm -rf "$corpus" "$corpus.log"
done
echo "fuzzing passed"
