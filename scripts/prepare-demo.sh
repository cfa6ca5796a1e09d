#!/usr/bin/env bash
# Prepares the demo directory for `make run` (default demo/ at the project's
# root, outside the build directories, so that `make clean` keeps it): the
# title picture AUDIO.SCR, the default settings AUDIO.CFG (data files beside
# it, reports to the file REPORT.PRN) and, the first time, the demo catalogue
# loaded from assets/demo_albums.csv by discaria-load. A catalogue already
# there is kept with its changes; remove the directory to start again.
#
# Usage: prepare-demo.sh [BUILD_DIR] [DEMO_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
demo="${2:-$root/demo}"
load="$build/catalog/discaria-load"
mkdir -p "$demo"
cp "$build/assets/AUDIO.SCR" "$demo/AUDIO.SCR"
cd "$demo"
[ -f AUDIO.CFG ] || "$build/setup/discprep-defaults" --port REPORT.PRN
[ -f DISCARIA.DAT ] || "$load" "$root/assets/demo_albums.csv"
