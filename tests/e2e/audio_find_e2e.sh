# Finding by part, the statistics and the dump in a real terminal, on the
# demo catalogue: Ctrl-F "beatles" lists the albums of THE BEATLES and
# Enter shows one; Ctrl-N counts the catalogue; after F9, discaria-dump's
# CSV loads into a new catalogue that dumps the same again.
source "$(dirname "$0")/lib.sh"
e2e_init audio_find
WORK="$E2E_TMP/demo"
mkdir -p "$WORK"
cp "$DISCARIA_BIN/assets/AUDIO.SCR" "$WORK/"
(cd "$WORK" && "$DISCARIA_BIN/setup/discprep-defaults" &&
  "$DISCARIA_BIN/catalog/discaria-load" "$DISCARIA_SOURCE_DIR/assets/demo_albums.csv") >/dev/null ||
  e2e_fail "the demo catalogue could not be made"
e2e_start "$WORK" "$DISCARIA_BIN/shell/audio"
e2e_wait_for "Browse Mode is by Title"

# ---- Ctrl-F "beatles": the list, then Enter on the second album ----
e2e_send C-f
e2e_wait_for "FIND BY ANY PART OF A NAME"
e2e_type "beatles"
e2e_send Enter
e2e_wait_for "1 of 10   Artist: THE BEATLES"
e2e_assert_row 1 "ANTHOLOGY    1962-1966                              THE BEATLES"
e2e_assert_row 2 "ROCK         ABBEY ROAD                             THE BEATLES"
e2e_assert_row 10 "ROCK         THE BEATLES                            THE BEATLES"
e2e_assert_row 11 ""
e2e_assert_row_has 25 "PgDn-Page Down"
e2e_assert_colour 1 1 7 0     # the highlight: light grey on black
e2e_assert_colour 1 2 3 0     # the other lines cyan
e2e_assert_colour 57 2 14 0   # BEATLES in yellow
e2e_send Down
e2e_wait_for "2 of 10   Artist: THE BEATLES"
e2e_send Enter
e2e_wait_for "F9-Quit"
e2e_assert_row_has 5 "ALBUM TITLE:ABBEY ROAD"
e2e_assert_row_has 7 "ARTIST NAME:THE BEATLES"

# ---- Ctrl-N: the statistics window, then any key ----
before="$(e2e_screen | sed -n '4,25p')"
e2e_send C-n
e2e_wait_for "S T A T I S T I C S"
e2e_assert_text "Albums               160"
e2e_assert_text "PRESS ANY KEY TO CONTINUE"
e2e_send x
e2e_wait_for "F9-Quit"
[ "$(e2e_screen | sed -n '4,25p')" = "$before" ] || e2e_fail "the statistics left a trace on the screen"
e2e_send F9
e2e_assert_exit 0

# ---- the dump, loaded into a new catalogue, dumps the same ----
DUMP="$DISCARIA_BIN/catalog/discaria-dump"
"$DUMP" "$WORK" >"$E2E_TMP/first.csv" || e2e_fail "discaria-dump failed"
[ "$(wc -l <"$E2E_TMP/first.csv")" = 161 ] || e2e_fail "the dump does not hold a header and 160 albums"
mkdir -p "$E2E_TMP/copy"
(cd "$E2E_TMP/copy" && "$DISCARIA_BIN/setup/discprep-defaults" &&
  "$DISCARIA_BIN/catalog/discaria-load" ../first.csv) >/dev/null || e2e_fail "the dump did not load"
"$DUMP" -o "$E2E_TMP/second.csv" "$E2E_TMP/copy" >/dev/null || e2e_fail "the second dump failed"
cmp -s "$E2E_TMP/first.csv" "$E2E_TMP/second.csv" || e2e_fail "the dump of the loaded dump differs"
"$DUMP" --order X "$WORK" 2>/dev/null
[ $? = 2 ] || e2e_fail "a wrong --order does not exit with 2"
e2e_pass
