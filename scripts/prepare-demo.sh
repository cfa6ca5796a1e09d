#!/usr/bin/env bash
# Prepares the demo directory <build>/demo for `make run`: the title picture
# AUDIO.SCR, the default settings AUDIO.CFG (data files beside it) and, the
# first time, the demo catalogue loaded from assets/demo_albums.csv by
# discaria-load. A catalogue already there is kept with its changes; remove
# <build>/demo to start again.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
demo="$build/demo"
load="$build/catalog/discaria-load"
mkdir -p "$demo"
cp "$build/assets/AUDIO.SCR" "$demo/AUDIO.SCR"
cd "$demo"
# Reports go to the file REPORT.PRN beside the catalogue.
[ -f AUDIO.CFG ] || "$build/setup/discprep-defaults" --port REPORT.PRN
[ -f DISCARIA.DAT ] || "$load" "$root/assets/demo_albums.csv"
