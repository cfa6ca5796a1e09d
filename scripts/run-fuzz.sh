#!/usr/bin/env bash
# Builds the libFuzzer targets (every <folder>/<name>_fuzz.cpp) with clang and
# runs each from its kept corpus, <folder>/fuzz_corpus/<name>/.
#
#   run-fuzz.sh [BUILD]         the check of `make test`: FUZZ_SECONDS (default
#                               64) shared among the targets, at least 5 each;
#                               what the run finds is thrown away.
#   run-fuzz.sh --grow [BUILD]  `make fuzz`: each target runs FUZZ_SECONDS
#                               (default 600); then its corpus and the new
#                               finds are merged back, minimised, into the
#                               kept corpus.
#
# FUZZ_TARGETS="name ..." runs only those targets; with --grow, FUZZ_RUNS=N
# runs each for N executions instead of a time. Fails on any crash, hang,
# failed check or sanitizer report; the input that did it is kept in
# BUILD/fuzz-artifacts/.
set -euo pipefail
grow=0
if [ "${1:-}" = "--grow" ]; then
  grow=1
  shift
fi
build=${1:-build-fuzz}
cd "$(dirname "$0")/.."

sources=$(ls ./*/*_fuzz.cpp 2>/dev/null | sed 's|^\./||' || true)
if [ -n "${FUZZ_TARGETS:-}" ]; then
  wanted=""
  for src in $sources; do
    for name in $FUZZ_TARGETS; do
      [ "$(basename "$src" .cpp)" = "$name" ] && wanted="$wanted $src"
    done
  done
  sources=$wanted
fi
if [ -z "$sources" ]; then
  echo "no fuzz targets"
  exit 0
fi
count=$(echo "$sources" | wc -w)
if [ "$grow" = 1 ]; then
  each=${FUZZ_SECONDS:-600}
else
  each=$(( ${FUZZ_SECONDS:-64} / count ))
  [ "$each" -ge 5 ] || each=5
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIA_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 --target fuzz_targets
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
# The files the targets write go to memory where there is some.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
export DISCARIA_FUZZ_DIR
DISCARIA_FUZZ_DIR=$(mktemp -d "$shm/discaria-fuzz-XXXXXX")
trap 'rm -rf "$work" "$DISCARIA_FUZZ_DIR"' EXIT

for src in $sources; do
  folder=$(dirname "$src")
  name=$(basename "$src" .cpp)
  binary="$build/$folder/$name"
  kept="$folder/fuzz_corpus/$name"
  mkdir -p "$kept"
  rm -rf "$work"/*
  mkdir -p "$work/new"
  if [ "$grow" = 0 ]; then
    cp -r "$kept/." "$work/new/"
    dirs=("$work/new")
  else
    dirs=("$work/new" "$kept")
  fi
  status=0
  limit=(-max_total_time="$each")
  if [ "$grow" = 1 ] && [ -n "${FUZZ_RUNS:-}" ]; then
    limit=(-runs="$FUZZ_RUNS")
    echo "fuzzing $name for $FUZZ_RUNS executions"
  else
    echo "fuzzing $name for ${each}s"
  fi
  "$binary" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "${dirs[@]}" \
    >"$work/log" 2>&1 || status=$?
  grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units" "$work/log" || true
  if [ "$status" -ne 0 ]; then
    tail -60 "$work/log"
    echo "fuzz target $name failed (exit $status); the input is in $artifacts/"
    exit 1
  fi
  if [ "$grow" = 1 ]; then
    mkdir -p "$work/min"
    "$binary" -merge=1 -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      "$work/min" "$kept" "$work/new" >"$work/merge.log" 2>&1 || {
      tail -20 "$work/merge.log"
      echo "merging the corpus of $name failed"
      exit 1
    }
    rm -f "$kept"/*
    cp "$work/min"/* "$kept"/
    echo "$name: $(ls "$kept" | wc -l) inputs kept"
  fi
done
echo "fuzzing passed"
