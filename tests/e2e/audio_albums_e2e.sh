# The album commands in a real terminal: two albums typed in (with the ditto
# apostrophe and class and medium letters), found and edited, stepped through
# with F4 and F5, browsed and back, one deleted; after F9 and a new start the
# catalogue is as it was left. Also the demo catalogue's loader.
source "$(dirname "$0")/lib.sh"
e2e_init audio_albums
LOAD="$DISCARIA_BIN/catalog/discaria-load"
[ -x "$LOAD" ] || e2e_fail "$LOAD is not built"
e2e_new_catalogue

# ---- F2: the first album ----
e2e_send F2
e2e_wait_for "Enter the Title of the Album."
e2e_assert_row_has 25 "ESC-Escape  END-Save  ALT D-Erase Field  ALT E-Erase All Fields"
e2e_type "Abbey Road"
e2e_send Enter
e2e_wait_for "Enter the Name of the Artist."
e2e_type "The Beatles"
e2e_send Enter
e2e_type "Apple"
e2e_send Tab
e2e_type "PCS 7088"
e2e_send Enter
e2e_type "1969"
e2e_send Enter
e2e_type "r"
e2e_send Enter
e2e_type "l"
e2e_send F10
e2e_wait_for "Enter Song Titles? (Y/N)"
e2e_assert_row_has 11 "ROCK"
e2e_assert_colour 44 21 14 1 1  # blinking yellow on blue
e2e_send n
e2e_wait_for "Record: 1/1"
e2e_assert_row_has 5 "ALBUM TITLE:ABBEY ROAD"
e2e_assert_row_has 7 "THE BEATLES"
e2e_assert_row_has 13 "RECORDING MEDIUM:LP RECORD"

# ---- F2: the second, the artist, label and class repeated with ' ----
e2e_send F2
e2e_wait_for "Enter the Title of the Album."
e2e_type "Let It Be"
e2e_send Enter
e2e_type "'"
e2e_send Enter
e2e_type "'"
e2e_send Enter
e2e_type "PCS 7096"
e2e_send Enter
e2e_type "1970"
e2e_send Enter
e2e_type "'"
e2e_send Enter
e2e_type "c"
e2e_send F10
e2e_wait_for "Enter Song Titles? (Y/N)"
e2e_send N
e2e_wait_for "Record: 2/2"
e2e_assert_row_has 5 "LET IT BE"
e2e_assert_row_has 7 "THE BEATLES"
e2e_assert_row_has 9 "ALBUM LABEL:APPLE"
e2e_assert_row_has 11 "ROCK"
e2e_assert_row_has 13 "CASSETTE"

# ---- F3: found by title in lower case, the comment edited ----
e2e_send F3
e2e_wait_for "SEARCH KEY"
e2e_assert_text "T)itle, N)ame, C)lass, L)abel, cataloG) #, P)rogram Date or M)edium ?"
e2e_type "T"
e2e_send Enter
e2e_wait_for "Enter Title:"
e2e_type "abbey road"
e2e_send Enter
e2e_wait_for "Enter the Title of the Album."
e2e_assert_row_has 5 "ABBEY ROAD"
e2e_send Up
e2e_wait_for "Enter any comments."
e2e_type "first pressing"
e2e_send F10
e2e_wait_for "F9-Quit"
e2e_assert_row_has 23 "COMMENT:FIRST PRESSING"
e2e_assert_row_has 3 "Record: 1/2"

# ---- F4 and F5: a ring ----
e2e_send F4
e2e_wait_for "Record: 2/2"
e2e_assert_row_has 5 "LET IT BE"
e2e_send F4
e2e_wait_for "Record: 1/2"
e2e_send F5
e2e_wait_for "Record: 2/2"
e2e_send NPage
e2e_wait_for "Record: 1/2"
e2e_send PPage
e2e_wait_for "Record: 2/2"

# ---- Ctrl-C: the browse screen, down one line, F8 back ----
e2e_send C-c
e2e_wait_for "Scroll Up"
e2e_wait_row 2 "ROCK         ABBEY ROAD                             THE BEATLES"
e2e_assert_row 1 "ROCK         LET IT BE                              THE BEATLES"
e2e_assert_colour 15 1 7 0
e2e_assert_colour 15 2 3 0
e2e_send Down
sleep 0.3
e2e_assert_colour 15 2 7 0
e2e_send F8
e2e_wait_for "ALBUM TITLE:"
e2e_wait_for "Record: 1/2"
e2e_assert_row_has 5 "ABBEY ROAD"

# ---- F7: delete it ----
e2e_send F7
e2e_wait_for "Do You Really Want To Delete This Record? _"
e2e_send y
e2e_wait_for "Record: 2/1"
e2e_assert_row_has 5 "LET IT BE"

# ---- F9, and the catalogue is there at the next start ----
e2e_send F9
e2e_assert_exit 0
e2e_start "$WORK" "$AUDIO"
e2e_wait_for "Record: 2/1" 10
e2e_assert_row_has 5 "LET IT BE"
e2e_assert_row_has 13 "CASSETTE"
e2e_send F9
e2e_assert_exit 0

# ---- the loader: a malformed line is named and nothing is loaded ----
printf 'title,artist,label,catalog,date,class,medium\nKind of Blue,Miles Davis,Columbia,CL 1355,1959,J,L\nbroken line\n' \
  >"$E2E_TMP/list.csv"
before="$(cksum <"$WORK/DISCARIA.DAT")"
message="$(cd "$WORK" && "$LOAD" "$E2E_TMP/list.csv" 2>&1)" && e2e_fail "a malformed list was accepted"
[[ "$message" == *"line 3: expected 7 to 22 fields, found 1; nothing was loaded."* ]] ||
  e2e_fail "unexpected loader message: $message"
[ "$(cksum <"$WORK/DISCARIA.DAT")" = "$before" ] || e2e_fail "the refused list changed the catalogue"
e2e_pass
