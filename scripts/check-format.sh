#!/usr/bin/env bash
# The check of `make test` that every C++ source of the project is formatted
# as .clang-format says. Names each file that is not, with the command that
# formats it, and exits 1; `--fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
  echo "clang-format is missing: run scripts/install-deps.sh test" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
mapfile -t unformatted < <("$fmt" --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files are not formatted as .clang-format says:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Format them with: $fmt -i ${unformatted[*]}" >&2
  echo "(or all at once: scripts/check-format.sh --fix)" >&2
  exit 1
fi
echo "formatting checked: ${#files[@]} files"
