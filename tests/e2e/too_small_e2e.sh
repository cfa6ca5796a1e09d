# A terminal smaller than 80 x 25 from the start (80 x 24 is a common
# default): the programs say so at once, keys do nothing, F9 or Ctrl-C leave
# through the stop path (audio's catalogue closed, discprep's AUDIO.CFG left
# as it was), and once the terminal is 80 x 25 the screen appears.
source "$(dirname "$0")/lib.sh"
e2e_init too_small
AUDIO="$DISCARIA_BIN/shell/audio"
DISCPREP="$DISCARIA_BIN/setup/discprep"
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
cp "$DISCARIA_BIN/assets/AUDIO.SCR" "$WORK/"
(cd "$WORK" && "$DISCARIA_BIN/setup/discprep-defaults" &&
  printf 'ABBEY ROAD,THE BEATLES,APPLE,PCS 7088,1969,R,D\n' >albums.csv &&
  "$DISCARIA_BIN/catalog/discaria-load" albums.csv >/dev/null) || e2e_fail "no catalogue made"
SMALL="DISCARIA needs a terminal of at least 80 x 25; this one is 80 x 24."

# wait_for_line TEXT: waits until TEXT stands on the screen, in a line that
# may be wrapped over two rows.
wait_for_line() {
  local end=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS <= end)); do
    e2e_tmux capture-pane -p -J -t "$E2E_TARGET" | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  e2e_fail "\"$1\" did not appear"
}

# ---- audio: the message, keys dropped, F9 leaves with the files closed ----
E2E_ROWS=24 e2e_start "$WORK" "$AUDIO"
e2e_wait_for "$SMALL"
e2e_assert_text "press F9 or Ctrl-C to leave."
e2e_send F2 x Escape
sleep 0.5
e2e_assert_text "$SMALL"
e2e_send F9
e2e_assert_exit 0
wait_for_line "DISCARIA: left while the terminal was too small; all files were closed."

# ---- made large enough, the screen appears and works ----
E2E_ROWS=24 e2e_start "$WORK" "$AUDIO"
e2e_wait_for "$SMALL"
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
e2e_wait_for "Browse Mode is by Title" 15
e2e_assert_row_has 3 "Record: 1/1"
e2e_assert_row_has 5 "ABBEY ROAD"
e2e_send F9
e2e_assert_exit 0

# ---- discprep: Ctrl-C leaves, AUDIO.CFG untouched ----
before="$(cksum <"$WORK/AUDIO.CFG")"
E2E_ROWS=24 e2e_start "$WORK" "$DISCPREP"
e2e_wait_for "$SMALL"
e2e_send q
e2e_send C-c
e2e_assert_exit 0
wait_for_line "DISCARIA: left while the terminal was too small; AUDIO.CFG was left as it was."
[ "$(cksum <"$WORK/AUDIO.CFG")" = "$before" ] || e2e_fail "AUDIO.CFG changed"
e2e_pass
