#!/usr/bin/env bash
# Removes what the last `make install` from the build directory put in place,
# as its install manifest lists it (under $DESTDIR when that is set), and the
# directories of DISCARIA's own that are left empty.
set -euo pipefail
manifest="${1:-build}/install_manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "uninstall: $manifest is missing: nothing was installed from this build (make install writes it)" >&2
  exit 1
fi
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  rm -fv "${DESTDIR:-}$file"
done <"$manifest"
sed -n 's|/[^/]*$||p' "$manifest" | sort -u | { grep '/discaria$' || true; } | while IFS= read -r dir; do
  rmdir "${DESTDIR:-}$dir" 2>/dev/null || true
done
