#!/usr/bin/env bash
# Prepares the demo directory build/demo for `make run`.
set -euo pipefail
build=${1:-build}
mkdir -p "$build/demo"
