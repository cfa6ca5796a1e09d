# Song titles in a real terminal: a new album gets its songs through the
# window after F2, the main screen shows "Titles", Ctrl-T opens the stored
# songs again (and Esc puts the screen back), and the program quits.
source "$(dirname "$0")/lib.sh"
e2e_init audio_songs
e2e_new_catalogue

# ---- F2, Y to the question, two songs ----
e2e_send F2
e2e_wait_for "Enter the Title of the Album."
e2e_type "Abbey Road"
e2e_send Enter
e2e_type "The Beatles"
e2e_send F10
e2e_wait_for "Enter Song Titles? (Y/N)"
e2e_send y
e2e_wait_for "Enter the title of song 1."
e2e_assert_row_has 3 "SONG TITLES"
e2e_assert_row_has 5 "Album    ABBEY ROAD"
e2e_assert_row_has 6 "Artist   THE BEATLES"
e2e_assert_row_has 25 "ESC-Escape  END-Save  ALT D-Erase Field  ALT E-Erase All Fields"
e2e_assert_colour 6 5 14 4    # yellow on red
e2e_assert_colour 15 8 0 5    # the active field: black on magenta
e2e_assert_colour 15 9 0 3    # the others: black on cyan
e2e_type "Come Together"
e2e_send Enter
e2e_wait_for "Enter the title of song 2."
e2e_type "Something"
e2e_send F10
e2e_wait_for "F9-Quit"
e2e_wait_for "Titles"
e2e_assert_row_has 19 "│  Titles"
e2e_assert_row_has 5 "ALBUM TITLE:ABBEY ROAD"
e2e_assert_no_text "Enter Song Titles?"

# ---- Ctrl-T: the stored songs, Esc puts the main screen back ----
before="$(e2e_screen | sed -n '4,25p')"
e2e_send C-t
e2e_wait_for "Enter the title of song 1."
e2e_assert_row_has 8 "Song  1  COME TOGETHER"
e2e_assert_row_has 9 "Song  2  SOMETHING"
e2e_send Escape
e2e_wait_for "F9-Quit"
[ "$(e2e_screen | sed -n '4,25p')" = "$before" ] || e2e_fail "the window left a trace on the screen"

e2e_send F9
e2e_assert_exit 0
e2e_pass
