# discprep in a real terminal: the start window, the menu and its three
# commands with their real keys, the AUDIO.CFG written at Quit checked byte
# by byte, the terminal given back; a second run on that file; a run ended by
# a signal that leaves the file alone; a file that cannot be written.
source "$(dirname "$0")/lib.sh"
e2e_init discprep
DISCPREP="$DISCARIA_BIN/setup/discprep"
[ -x "$DISCPREP" ] || e2e_fail "$DISCPREP is not built"
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
CFG="$WORK/AUDIO.CFG"
MENU="           E)dit Tables     P)rinter Setup     D)rive/path     Q)uit"

# counted OFFSET: the counted string at OFFSET of AUDIO.CFG as decimal bytes,
# its length first.
counted() {
  local len
  len=$(od -An -tu1 -j "$1" -N 1 "$CFG" | tr -d ' ')
  echo "$len" $(od -An -tu1 -v -j $(($1 + 1)) -N "$len" "$CFG")
}
# assert_counted OFFSET WHAT BYTES...: the counted string at OFFSET holds BYTES.
assert_counted() {
  local offset="$1" what="$2"
  shift 2
  local got
  got="$(counted "$offset")"
  [ "$got" = "$*" ] || e2e_fail "$what at $offset is \"$got\", expected \"$*\""
}
# bytes TEXT: the decimal bytes of TEXT.
bytes() { printf '%s' "$1" | od -An -tu1 -v | xargs; }
# assert_text_field OFFSET WHAT TEXT: the counted string at OFFSET holds TEXT.
assert_text_field() { assert_counted "$1" "$2" ${#3} $(bytes "$3"); }
# wait_has ROW TEXT: waits until row ROW contains TEXT.
wait_has() {
  local end=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS <= end)); do
    [[ "$(e2e_row "$1")" == *"$2"* ]] && return 0
    sleep 0.05
  done
  e2e_fail "row $1 does not contain \"$2\""
}
# settle: lets a lone Esc be told from the start of a key sequence.
settle() { sleep 0.3; }

# ---- a new file: start window, menu, all three commands, Quit ----
e2e_start "$WORK" "$DISCPREP"
e2e_wait_for "Press any key when ready..."
e2e_assert_row 7 "  ╔$(printf '═%.0s' {1..73})╗"
e2e_assert_row_has 9 "PRINTER SETUP ROUTINE"
e2e_assert_row 18 "  ╚$(printf '═%.0s' {1..73})╝"
e2e_assert_colour 3 7 14 1    # frame: yellow on blue
e2e_assert_colour 30 9 14 1   # title: yellow on blue
e2e_assert_colour 27 17 15 1  # "Press any key...": white on blue
e2e_send Enter
e2e_wait_for "FILE NOT FOUND, CREATING A NEW ONE..."
e2e_assert_colour 22 12 3 0
e2e_wait_row 25 "$MENU"
[ -e "$CFG" ] && e2e_fail "AUDIO.CFG was created before Quit"
e2e_assert_row 2 " ┌$(printf '─%.0s' {1..75})┐"
e2e_assert_row 24 " └$(printf '─%.0s' {1..75})┘"
e2e_assert_colour 2 2 2 0     # box: green on black
e2e_assert_colour 12 25 1 0   # menu: blue on black

# D)rive/path
e2e_send d
e2e_wait_for "Enter Drive where data files are located: "
e2e_assert_colour 5 10 14 0
e2e_type "c"
e2e_send Enter
e2e_wait_for "Enter the Directory Path for the files:"
e2e_type '\music'
e2e_send Enter
e2e_wait_for 'Your File Mask is C:\MUSIC\'
e2e_assert_colour 30 13 14 0
e2e_wait_row 25 "$MENU"

# P)rinter Setup: a typed and corrected code, Esc, Enter, the port.
e2e_send p
e2e_wait_for "PRINTER SETUP ROUTINES"
e2e_assert_row_has 5 "Formfeed: 12"
e2e_assert_row_has 5 "New Value? ···············"  # empty positions as middle dots
e2e_assert_colour 29 1 4 0     # title: red on black
e2e_assert_colour 15 5 14 0    # label: yellow on black
e2e_assert_colour 40 5 8 0     # "New Value? ": dark grey
e2e_type "12 13"
e2e_send BSpace BSpace
e2e_type "8"
wait_has 5 "New Value? 12 8"
e2e_send Enter                 # Formfeed: 12 8
e2e_wait_for "Near Letter Quality: 27 120 01"
e2e_send Enter                 # Near Letter Quality: the default
e2e_wait_for "Draft Mode: 27 120 00"
e2e_type "99"
settle
e2e_send Escape                # Esc counts as empty: the default
for line in "10 CPI: 27 80" "12 CPI: 27 77" "15 CPI: 27 103" "DoubleWidth ON: 27 87 01" \
  "DoubleWidth OFF: 27 87 00" "Underline ON: 27 45 01" "Underline OFF: 27 45 00" \
  "Condensed print ON: 15" "Condensed print OFF: 18" "Emphasized print ON: 27 69" \
  "Emphasized print OFF: 27 70"; do
  e2e_wait_for "$line"
  e2e_send Enter
done
e2e_wait_for "Printer Port: LPT1"
e2e_type "lpt2x"               # four characters fit
e2e_send Enter
e2e_wait_row 25 "$MENU"

# E)dit Tables with the form's keys.
e2e_send e
e2e_wait_for "CLASS TABLE SETUP"
e2e_assert_row_has 4 "A) Anthology"
e2e_assert_colour 11 4 0 5     # active field: black on magenta
e2e_assert_colour 8 4 7 0      # label: light grey
e2e_send DC End BSpace Left Left IC
e2e_type "X"                   # overtype: "ntholXg"
e2e_send IC Tab                # B
e2e_type "Blues"
e2e_send Tab                   # C
e2e_send M-d
e2e_type "Pop"
e2e_send Down Up Up Up Up      # D, C, B, A, then A1 by the wrap
wait_has 17 "A1)·"
e2e_type "Opra"
e2e_send Home Right Right
e2e_type "e"                   # insert: "Opera"
e2e_send Enter                 # to A by the wrap
e2e_send M-e
e2e_wait_for "Erase all entries!  Are you sure? (Y/N)"
e2e_type "n"
e2e_send BTab BTab             # A1, then Z
e2e_type "zz"
wait_has 16 "Z) zz"
settle
e2e_send Escape                # Z's pending edit is dropped
e2e_wait_row 25 "$MENU"

e2e_send q
e2e_wait_for 'FILE, "AUDIO.CFG" SAVED.'
e2e_assert_exit 0
e2e_assert_no_text "Q)uit"     # the screen is cleared at the end
flags="$(e2e_tmux display -p -t "$E2E_TARGET" '#{keypad_cursor_flag} #{keypad_flag} #{alternate_on}')"
[ "$flags" = "0 0 0" ] || e2e_fail "terminal not given back (keypad, alternate screen: $flags)"

# The file, field by field.
[ "$(stat -c %s "$CFG")" = 679 ] || e2e_fail "AUDIO.CFG is $(stat -c %s "$CFG") bytes"
assert_text_field 0 DataPath 'C:\MUSIC\'
assert_text_field 61 PrinterPort "lpt2"
codes=("2 12 8" "3 27 120 1" "3 27 120 0" "2 27 80" "2 27 77" "2 27 103" "3 27 87 1" "3 27 87 0"
  "3 27 45 1" "3 27 45 0" "1 15" "1 18" "2 27 69" "2 27 70")
for i in "${!codes[@]}"; do assert_counted $((77 + 16 * i)) "code $i" ${codes[i]}; done
classes=("ntholXg" "Blues" "Pop" "Country" "" "Folk" "" "Religious" "" "Jazz" "" ""
  "Miscellaneous" "" "Original Cast" "" "" "Rock" "Spoken" "" "" "" "" "" "" "" "Opera")
for k in "${!classes[@]}"; do assert_text_field $((301 + 14 * k)) "class $k" "${classes[k]}"; done
cp "$CFG" "$E2E_TMP/first.cfg"

# ---- the file just written: the class table from it, F10, Quit ----
e2e_start "$WORK" "$DISCPREP"
e2e_wait_for "Press any key when ready..."
e2e_type " "
e2e_wait_row 25 "$MENU"
e2e_assert_no_text "FILE NOT FOUND"
e2e_send E
e2e_wait_for "A) ntholXg"
wait_has 17 "A1)Opera"
e2e_send F10
e2e_wait_row 25 "$MENU"
e2e_send Q
e2e_assert_exit 0
cmp -s "$CFG" "$E2E_TMP/first.cfg" || e2e_fail "an unchanged record was not written back as read"

# ---- a run ended by SIGTERM leaves the file as it was ----
printf 'trailing' >>"$CFG"
cp "$CFG" "$E2E_TMP/before.cfg"
e2e_start "$WORK" "$DISCPREP"
e2e_wait_for "Press any key when ready..."
e2e_send Enter
e2e_wait_row 25 "$MENU"
e2e_send P
e2e_wait_for "Formfeed: 12"
e2e_signal TERM
e2e_assert_exit 143
cmp -s "$CFG" "$E2E_TMP/before.cfg" || e2e_fail "SIGTERM changed AUDIO.CFG"
flags="$(e2e_tmux display -p -t "$E2E_TARGET" '#{keypad_cursor_flag} #{keypad_flag} #{alternate_on}')"
[ "$flags" = "0 0 0" ] || e2e_fail "terminal not given back after SIGTERM ($flags)"

# ---- a file that cannot be written: the I/O error stop ----
mkdir "$WORK/AUDIO.CFG.new"
e2e_start "$WORK" "$DISCPREP"
e2e_wait_for "Press any key when ready..."
e2e_send Enter
e2e_wait_row 25 "$MENU"
e2e_send Q
e2e_assert_exit 5
e2e_wait_for "DISCARIA: cannot write AUDIO.CFG: File access denied (DOS error 5)"
e2e_assert_no_text 'FILE, "AUDIO.CFG" SAVED.'
cmp -s "$CFG" "$E2E_TMP/before.cfg" || e2e_fail "a failed write changed AUDIO.CFG"

e2e_pass
