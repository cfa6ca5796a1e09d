#!/usr/bin/env bash
# Runs the benchmarks built in the given build directory (DISCARIA_BENCH=ON).
# The benchmarks work in a scratch directory on the project's disk.
set -euo pipefail
build=${1:-build-bench}
scratch=$(mktemp -d "${PWD}/.bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$build/store/store_bench" "$scratch"
"$build/catalog/catalogue_bench" "$scratch"
