# audio in a real terminal: a first start in an empty directory (the question,
# the files created), the main screen's glyphs and colours, the running clock,
# F1 and back, a chime key, Ctrl-A and Ctrl-B, F9 and the terminal given
# back; the stop over the title picture when AUDIO.CFG is missing.
source "$(dirname "$0")/lib.sh"
e2e_init audio_shell
AUDIO="$DISCARIA_BIN/shell/audio"
[ -x "$AUDIO" ] || e2e_fail "$AUDIO is not built"
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
cp "$DISCARIA_BIN/assets/AUDIO.SCR" "$WORK/"

# ---- no AUDIO.CFG: the two lines over the title picture ----
e2e_start "$WORK" "$AUDIO"
e2e_assert_exit 0
e2e_assert_row 1 "AUDIO.CFG FILE IS MISSING.$(printf '░%.0s' {27..80})"
e2e_assert_row_has 2 "RUN DISCPREP.EXE, THEN RERUN AUDIO.EXE"
e2e_assert_text "Version 1.11"
[ -e "$WORK/DISCARIA.DAT" ] && e2e_fail "a data file was created without settings"

# ---- a first start: the question, then the main screen ----
(cd "$WORK" && "$DISCARIA_BIN/setup/discprep-defaults") || e2e_fail "discprep-defaults failed"
e2e_start "$WORK" "$AUDIO"
e2e_wait_for "Continue? (Y/N)" 10
e2e_assert_colour 32 14 4 0
e2e_send y
e2e_wait_for "Browse Mode is by Title"
for f in DISCARIA.DAT TITLE.NDX CLASS.NDX NAME.NDX LABEL.NDX CATALOG.NDX MEDIUM.NDX \
         P_DATE.NDX AUDTITLE.DAT AUDTITLE.NDX USAGE.LOG; do
  [ -e "$WORK/$f" ] || e2e_fail "$f was not created"
done
e2e_assert_row 1 "$(printf '░%.0s' {1..80})"
e2e_assert_row_has 4 "░ ╒$(printf '═%.0s' {4..77})╕░░"
e2e_assert_row_has 5 "│ ALBUM TITLE:"
e2e_assert_row_has 8 "╞═══════════════════════════════════╤═╤════"
e2e_assert_row_has 12 "A - Anthology      B -"
e2e_assert_row_has 22 "╘═══════════════════════════════════╛ ╘════"
e2e_assert_row_has 3 "Record: 1/0"
e2e_assert_row_has 3 "v1.11"
e2e_assert_row 25 " F1-Help F2-Add F3-Find F4-Next F5-Previous F6-Report F7-Delete F8-Edit F9-Quit"
e2e_assert_colour 1 1 14 1     # shade: yellow on blue
e2e_assert_colour 3 4 14 1     # frame corner
e2e_assert_colour 36 2 5 1     # DISCARIA: magenta on blue
e2e_assert_colour 5 5 14 1     # a label: yellow on blue
# The title box is cyan (a blank cell's foreground is not reliable).
[ "$(e2e_cell_colour 17 5 | cut -d' ' -f2)" = 6 ] || e2e_fail "the title box is not cyan"
e2e_assert_colour 2 25 3 1     # key name: cyan on blue
e2e_assert_colour 4 25 14 1    # its text: yellow on blue

# ---- the clock runs ----
export LC_ALL=C.UTF-8  # substrings count characters, not bytes
clock_of() {
  local row
  row="$(e2e_row 2)"
  printf '%s' "${row:2:10}"
}
first="$(clock_of)"
[[ "$first" =~ ^[\ 1][0-9]:[0-5][0-9]:[0-5][0-9][AP]M$ ]] || e2e_fail "no clock on row 2: \"$first\""
sleep 1.3
[ "$(clock_of)" != "$first" ] || e2e_fail "the clock does not run: still $first"

# ---- F1 and back ----
e2e_send F1
e2e_wait_for "H E L P   S C R E E N"
e2e_assert_text "F9  -  Quit DISCARIA"
e2e_send x
e2e_wait_for "ALBUM TITLE:"
e2e_assert_row 25 " F1-Help F2-Add F3-Find F4-Next F5-Previous F6-Report F7-Delete F8-Edit F9-Quit"
again="$(clock_of)"
sleep 1.3
[ "$(clock_of)" != "$again" ] || e2e_fail "the clock did not start again after the help"

# ---- the modes ----
e2e_send C-a
e2e_wait_for "Current Mode is Single Entry, press a key."
e2e_send C-a
e2e_wait_for "Current Mode is Multiple Entry, press a key."
e2e_send Enter
e2e_wait_for "Entry Mode is Multiple"
e2e_send C-b
e2e_wait_for "Current Browse Mode is by Title, press a key."
e2e_send C-b
e2e_wait_for "Current Browse Mode is by Name, press a key."
e2e_send Escape
sleep 0.3
e2e_wait_for "Browse Mode is by Name"

# ---- F9: closing, a blank screen, the terminal given back ----
e2e_send F9
e2e_assert_exit 0
for row in 1 5 12 25; do e2e_assert_row "$row" ""; done
[ "$(wc -l < "$WORK/USAGE.LOG")" = 1 ] || e2e_fail "USAGE.LOG should hold one line"
grep -q "^Files accessed on " "$WORK/USAGE.LOG" || e2e_fail "USAGE.LOG has no access line"
e2e_pass
