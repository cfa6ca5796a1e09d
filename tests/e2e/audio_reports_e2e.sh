# audio's reports in a real terminal: F6 prints the brief, the single-line
# and the multiple-line report to a file named as the printer port, each
# replacing the last; the file read with its printer codes stripped is the
# report. A port whose writes fail stops the program with its message and
# the DOS error as exit code, the catalogue intact.
source "$(dirname "$0")/lib.sh"
e2e_init audio_reports
AUDIO="$DISCARIA_BIN/shell/audio"
[ -x "$AUDIO" ] || e2e_fail "$AUDIO is not built"
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
cp "$DISCARIA_BIN/assets/AUDIO.SCR" "$WORK/"

# set_port NAME: the printer port of AUDIO.CFG (a counted string at byte 61).
set_port() {
  printf "\\x$(printf %02x ${#1})%s" "$1" |
    dd of="$WORK/AUDIO.CFG" bs=1 seek=61 conv=notrunc status=none
}

(cd "$WORK" && "$DISCARIA_BIN/setup/discprep-defaults") || e2e_fail "discprep-defaults failed"
set_port "REPORT.PRN"
cat >"$WORK/albums.csv" <<'CSV'
title,artist,label,catalog number,date,class,medium,comment
Kind of Blue,Miles Davis,Columbia,CL 1355,1959,J,L,Modal jazz
Abbey Road,The Beatles,Apple,PCS 7088,1969,R,D,
Messiah,Academy of St Martin in the Fields,Philips,6769 107,1976,C,C, Second pressing
CSV
(cd "$WORK" && "$DISCARIA_BIN/catalog/discaria-load" albums.csv >/dev/null) ||
  e2e_fail "discaria-load failed"

# stripped: the report with the default printer codes taken out and the
# lines ended by LF.
stripped() { sed -e 's/\x1b.//g' -e 's/[\r\f\x0f\x12]//g' "$WORK/REPORT.PRN"; }

# print_report KEYS...: F6, the keys, then waits until the report is in
# REPORT.PRN and the main screen is back.
print_report() {
  rm -f "$WORK/REPORT.PRN"
  e2e_send F6
  e2e_wait_for "REPORT TYPE"
  e2e_assert_text "Full or Brief Report (F/B)?"
  e2e_send "$@"
  local end=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$WORK/REPORT.PRN" ] && [ "$(tail -c 1 "$WORK/REPORT.PRN" | od -An -tx1)" = " 0c" ]; do
    ((SECONDS <= end)) || e2e_fail "no report after F6 $*"
    sleep 0.05
  done
  wait_gone "REPORT TYPE"
  e2e_assert_no_text "Printing"
}

# wait_gone TEXT: waits until TEXT is nowhere on the screen (the screen is
# shown anew once the program waits for a key again).
wait_gone() {
  local end=$((SECONDS + E2E_TIMEOUT))
  while e2e_screen | grep -qF -- "$1"; do
    ((SECONDS <= end)) || e2e_fail "\"$1\" is still on the screen"
    sleep 0.05
  done
}

e2e_start "$WORK" "$AUDIO"
e2e_wait_for "Browse Mode is by Title"

# ---- brief, by artist ----
print_report b n
head -c 4 "$WORK/REPORT.PRN" | cmp -s - <(printf '\x1bM\x1bE') ||
  e2e_fail "the brief report does not begin with Pitch12 and emphasized print"
stripped | grep -q '^        Discaria Report, page -  1         ' || e2e_fail "no page header"
stripped | sed -n 5p | grep -q '^        ACADEMY OF ST MARTIN IN THE FIMESSIAH  ' ||
  e2e_fail "the brief report's first album is not by artist: $(stripped | sed -n 5p)"
[ "$(stripped | wc -l)" = 7 ] || e2e_fail "the brief report has $(stripped | wc -l) lines, not 7"

# ---- single line, by medium: every field on one numbered line ----
print_report f m s n
line="$(stripped | sed -n 5p)"
[ "${#line}" = 157 ] || e2e_fail "a single-line album line is ${#line} characters, not 157"
[[ "$line" == "    1.  MESSIAH "*"CASSETTE     " ]] || e2e_fail "single-line: \"$line\""
stripped | sed -n 6p | grep -qx '' && e2e_fail "the blank-led comment was printed"
stripped | grep -q '^                  MODAL JAZZ' || e2e_fail "no comment line in order M"

# ---- multiple line with song titles, by title ----
print_report F T M y
stripped | sed -n 5,8p | diff - <(printf '%s\n' \
  "   1. Album Title: ABBEY ROAD" \
  "        Artist Name: THE BEATLES" \
  "        Label: APPLE                Catalog#: PCS 7088               Prod. Date: 1969" \
  "        Program Class: ROCK                 Medium: COMPACT DISK") >/dev/null ||
  e2e_fail "multiple-line report: $(stripped | sed -n 5,8p)"
grep -c $'\x0c' "$WORK/REPORT.PRN" | grep -qx 1 || e2e_fail "more than one form feed"

# ---- Esc at the first question prints nothing ----
rm -f "$WORK/REPORT.PRN"
e2e_send F6
e2e_wait_for "REPORT TYPE"
e2e_send Escape
wait_gone "REPORT TYPE"
[ -e "$WORK/REPORT.PRN" ] && e2e_fail "Esc printed a report"
e2e_send F9
e2e_assert_exit 0

# ---- a port whose writes fail: the I/O error stop ----
if [ -w /dev/full ]; then
  set_port '\DEV\FULL'
  e2e_start "$WORK" "$AUDIO"
  e2e_wait_for "Browse Mode is by Title"
  e2e_send F6
  e2e_wait_for "REPORT TYPE"
  e2e_send b t
  e2e_assert_exit 101
  e2e_wait_for 'DISCARIA: cannot write report to \DEV\FULL: '
  # The catalogue was closed: it opens again with its three albums, the
  # first in title order (record 2) on show.
  set_port "NUL"
  e2e_start "$WORK" "$AUDIO"
  e2e_wait_for "Record: 2/3"
  e2e_send F9
  e2e_assert_exit 0
fi
e2e_pass
