#!/usr/bin/env bash
# Runs the benchmarks built in the given build directory (DISCARIA_BENCH=ON):
# the store's, the catalogue's bulk work (loading, checking, rebuilding), the
# passes over a whole catalogue (find by part, statistics) and the reports.
# They work in a scratch directory on the project's disk.
set -euo pipefail
build=${1:-build-bench}
scratch=$(mktemp -d "${PWD}/.bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$build/store/store_bench" "$scratch"
"$build/catalog/bulk_bench" "$scratch"
"$build/catalog/catalog_bench" "$scratch"
"$build/reports/report_bench" "$scratch/reports"
