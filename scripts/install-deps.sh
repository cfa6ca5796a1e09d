#!/usr/bin/env bash
# Installs the Debian packages a make command needs: `run` what building and
# running the programs need (make run, make install), `deb` that and the
# Debian packaging tools (make deb), `test` that and the test, fuzz and
# benchmark toolchain (make test, make bench). As root it runs apt-get;
# otherwise it prints the command to run.
set -euo pipefail
run=(g++ cmake make libncurses-dev)
case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  deb) packages=("${run[@]}" dpkg-dev file) ;;
  test) packages=("${run[@]}" clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev
                  libbenchmark-dev libsqlite3-dev tmux locales man-db) ;;
  *) echo "usage: $0 run|deb|test" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}"
  echo "Install them with: sudo apt-get install ${missing[*]}"
  exit 1
fi
