# The real terminal path with the test program keyecho: key sequences from
# tmux become KeyCodes, code page 437 glyphs arrive as Unicode in the PC
# colours, the screen stays on the terminal after the program ends, exit
# codes and stop signals come back.
source "$(dirname "$0")/lib.sh"
e2e_init terminal
KEYECHO="$DISCARIA_BIN/tests/e2e/keyecho"
[ -x "$KEYECHO" ] || e2e_fail "$KEYECHO is not built"

e2e_start "$E2E_TMP" "$KEYECHO" 7
e2e_wait_for "KEYECHO: PRESS KEYS, F9 ENDS"

# Glyphs and colours.
e2e_assert_row 1 "╔$(printf '═%.0s' {1..78})╗"
e2e_assert_row_has 4 "║ KEYECHO"
e2e_assert_row_has 12 "░░░░▒▒▒▒"
e2e_assert_row_has 12 "▒▒▒▒▓▓▓▓"
e2e_assert_colour 1 1 14 1     # frame: yellow on blue
e2e_assert_colour 3 12 11 1    # light cyan shade
e2e_assert_colour 23 12 12 1   # light red shade
e2e_assert_colour 3 14 4 7     # red on light grey
e2e_assert_colour 3 4 15 1     # white on blue

# Keys, each by its tmux name, and the KeyCode the program must see.
count=0
press() {
  local code="$1"
  shift
  count=$((count + 1))
  if [ "$1" = "-l" ]; then e2e_type "$2"; else e2e_send "$@"; fi
  e2e_wait_row 2 "║$(printf '%-78s' " KEY $count: $code")║"
}
press 187 F1
press 196 F10
press 160 M-d
press 146 M-e
press 187 M-1
press 196 M-0
press 199 Home
press 207 End
press 143 BTab
press 200 Up
press 208 Down
press 203 Left
press 205 Right
press 210 IC
press 211 DC
press 201 PPage
press 209 NPage
press 13 Enter
press 8 BSpace
press 9 Tab
press 3 C-c
press 19 C-s
press 26 C-z
press 27 Escape
press "TEXT 130" -l "é"
press "TEXT 160" -l "á"
press 97 -l "a"

# A terminal made too small gets a message; grown again, the screen comes back.
e2e_tmux resize-window -t "$E2E_TARGET" -x 60 -y 20
e2e_wait_for "DISCARIA needs a terminal of at least 80 x 25; this one is"
e2e_assert_text "60 x 20."
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
e2e_wait_for "║ KEYECHO: PRESS KEYS, F9 ENDS"
e2e_assert_row 1 "╔$(printf '═%.0s' {1..78})╗"

# F9 ends with the code given; what the program drew stays on the screen (no
# alternate screen), with the stop's message on a line of its own below it
# (the screen scrolls up to make room).
e2e_send F9
e2e_assert_exit 7
e2e_wait_for "KEYECHO ENDED"
e2e_assert_row 24 "KEYECHO ENDED"
e2e_assert_row 23 "╚$(printf '═%.0s' {1..78})╝"
e2e_assert_text "║ KEYECHO: PRESS KEYS, F9 ENDS"
e2e_assert_text "░░▒▒"
# The last screen, F9 on it, is shown before the end (its row is in the history now).
e2e_tmux capture-pane -p -S -5 -t "$E2E_TARGET" | grep -qF "KEY $((count + 1)): 195" ||
  e2e_fail "the last key was not shown before the end"

# A stop signal ends it through the same path: terminal given back, message, 128 + 15.
e2e_start "$E2E_TMP" "$KEYECHO"
e2e_wait_for "KEYECHO: PRESS KEYS, F9 ENDS"
e2e_signal TERM
e2e_assert_exit 143
e2e_wait_for "DISCARIA: ended by signal 15; all files were closed."
e2e_assert_text "║ KEYECHO: PRESS KEYS, F9 ENDS"

# Without a terminal there is one line of explanation and code 1.
rc=0
"$KEYECHO" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
[ "$rc" = 1 ] || e2e_fail "without a terminal the exit code is $rc, expected 1"
grep -q "^DISCARIA: cannot use the terminal: " "$E2E_TMP/err" || e2e_fail "no message without a terminal"

e2e_pass
