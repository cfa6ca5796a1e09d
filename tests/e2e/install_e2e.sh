# DISCARIA as installed: the build staged under a temporary DESTDIR as
# `make install` lays it out; every program in bin/ with its manual page, the
# tools answering --version and --help, the pages rendering without a
# warning and listing the README's keys, the title picture and the README
# in place; then `discaria --dir`
# in a real terminal making a new catalogue, reaching its empty main screen
# and quitting, and `discaria setup` reaching discprep there.
source "$(dirname "$0")/lib.sh"
e2e_init install
STAGE="$E2E_TMP/stage"
PREFIX="$STAGE/usr"
# Its own component's manifest, so that the manifest of `make install` stays.
DESTDIR="$STAGE" cmake --install "$DISCARIA_BIN" --prefix /usr --component discaria >/dev/null ||
  e2e_fail "cmake --install failed"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$DISCARIA_BIN/CMakeCache.txt")"
[ -n "$version" ] || e2e_fail "no project version in CMakeCache.txt"

# ---- the tree ----
for p in discaria audio discprep discprep-defaults discaria-load; do
  [ -x "$PREFIX/bin/$p" ] || e2e_fail "bin/$p is not installed"
done
cmp -s "$PREFIX/share/discaria/AUDIO.SCR" "$DISCARIA_BIN/assets/AUDIO.SCR" ||
  e2e_fail "share/discaria/AUDIO.SCR is not the title picture"
cmp -s "$PREFIX/share/doc/discaria/README.md" "$DISCARIA_SOURCE_DIR/README.md" ||
  e2e_fail "share/doc/discaria/README.md is not the README"

# ---- every program: a manual page that renders cleanly; the tools' options ----
export MANWIDTH=80
for program in "$PREFIX"/bin/*; do
  name="$(basename "$program")"
  page="$PREFIX/share/man/man1/$name.1.gz"
  [ -f "$page" ] || e2e_fail "$name has no manual page (man/$name.1)"
  warnings="$(man --warnings -l "$page" 2>&1 >"$E2E_TMP/page.txt")"
  [ -z "$warnings" ] || e2e_fail "man $name warns: $warnings"
  grep -q "^NAME" "$E2E_TMP/page.txt" || e2e_fail "man $name has no NAME section"
  grep -q "DISCARIA $version" "$E2E_TMP/page.txt" || e2e_fail "man $name does not show version $version"
  case "$name" in audio | discprep) continue ;; esac  # they take no arguments
  [ "$("$program" --version)" = "$name $version" ] || e2e_fail "$name --version is not \"$name $version\""
  for help in --help -h; do
    "$program" "$help" | grep -q "^Usage: $name" || e2e_fail "$name $help shows no usage"
  done
done
# The keys of the README's table on audio's page too, so that the two agree.
man -l "$PREFIX/share/man/man1/audio.1.gz" 2>/dev/null | sed -n '/^KEYS/,/^FILES/p' >"$E2E_TMP/keys.txt"
sed -n '/^## Using the catalogue/,/^## /p' "$DISCARIA_SOURCE_DIR/README.md" | grep '^| ' | cut -d'|' -f2 |
  grep -oE 'F[0-9]+|PgUp|PgDn|Ctrl-[A-Z]' | while read -r key; do
    grep -qw -- "$key" "$E2E_TMP/keys.txt" || e2e_fail "the README's key $key is not on audio's manual page"
  done || exit 1
for page in "$DISCARIA_SOURCE_DIR"/man/*.1; do
  name="$(basename "$page" .1)"
  [ -f "$PREFIX/share/man/man1/$name.1.gz" ] || e2e_fail "man/$name.1 is not installed"
done

# ---- discaria --dir: a new catalogue, its empty main screen, F9 ----
CAT="$E2E_TMP/music/catalogue"
e2e_start "$E2E_TMP" "$PREFIX/bin/discaria" --dir "$CAT"
e2e_wait_for "Continue? (Y/N)"
e2e_send y
e2e_wait_for "Browse Mode is by Title"
e2e_assert_row_has 3 "Record: 1/0"
e2e_send F9
e2e_assert_exit 0
for f in AUDIO.SCR AUDIO.CFG DISCARIA.DAT TITLE.NDX USAGE.LOG; do
  [ -f "$CAT/$f" ] || e2e_fail "$f is not in the new catalogue directory"
done
grep -q "REPORT.PRN" "$CAT/AUDIO.CFG" || e2e_fail "the new settings do not print to REPORT.PRN"

# ---- discaria setup: discprep in the same directory ----
e2e_start "$E2E_TMP" "$PREFIX/bin/discaria" --dir "$CAT" setup
e2e_wait_for "PRINTER SETUP ROUTINE"
e2e_send x
e2e_wait_for "Q)uit"
e2e_send q
e2e_assert_exit 0
e2e_pass
