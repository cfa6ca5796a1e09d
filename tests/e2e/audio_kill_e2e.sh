# Kill tests of the real program: audio on a new catalogue runs a scripted
# session of adds (some with song titles), edits of the title or the artist
# (F3 or F8), song-title changes (Ctrl-T) and deletes (F7), and is ended by a
# signal at a random moment: after a random key, 0 to 200 ms later (a third
# of the time within 8 ms, to land inside a save more often).
#
# The first start is killed while it makes the catalogue files, and a
# SIGKILL session ends now and then with F9 (the kill landing in the close)
# or with a kill while the restart checks and repairs.
# SIGKILL: a restart reaches the main screen through the recovery window
# without a fatal report, its counter shows every album, F9 quits; then
# discaria-check passes and the records hold exactly the albums whose save
# finished on screen (with their songs), none that was deleted, and the save
# in flight either whole or not at all.
# SIGTERM and SIGHUP: the program closes the files itself: no open marker
# is left, discaria-check passes and the next start shows no recovery window.
#
#   KILL_COUNT  SIGKILLs (5); a tenth as many SIGTERMs and SIGHUPs, at least one each
#   KILL_KEYS   keys at most in a session before its signal (30)
#   KILL_SEED   the seed of the session plan (printed, to run a plan again)
#   KILL_PRELOAD albums loaded before the first session (0), so that the
#               saves, flushes and repairs work on deeper trees
source "$(dirname "$0")/lib.sh"
e2e_init audio_kill
LIST="$DISCARIA_BIN/tests/e2e/catalogue_list"
LOAD="$DISCARIA_BIN/catalog/discaria-load"
CHECK="$DISCARIA_BIN/catalog/discaria-check"
[ -x "$LIST" ] || e2e_fail "$LIST is not built"
[ -x "$CHECK" ] || e2e_fail "$CHECK is not built"
KILLS="${KILL_COUNT:-5}"
PRELOAD="${KILL_PRELOAD:-0}"
MAX_KEYS="${KILL_KEYS:-30}"
SEED="${KILL_SEED:-$(($(date +%s%N) / 1000 % 32768))}"
RANDOM=$SEED
echo "audio_kill: $KILLS kills, seed $SEED"

fail() {
  local kept="${TMPDIR:-/tmp}/audio-kill-failed.$$"
  [ -n "${WORK:-}" ] && cp -r "$WORK" "$kept" 2>/dev/null
  e2e_fail "round $ROUND ($SIGNAL): $1 [KILL_SEED=$SEED; the catalogue is kept in $kept]"
}

# ---- the model: what the catalogue must hold ----
declare -A ALBUM=()   # title -> "ARTIST<TAB>SONGS" of every album whose save finished
declare -A SAVED=([add]=0 [edit]=0 [songs]=0 [delete]=0) # saves stored, by kind
declare -A ORPHAN_OK=() # song keys whose songs a kill may have parted from their album
WORDS=(SILVER RIVER NIGHT GARDEN ECHO WINTER HARBOUR LANTERN MEADOW COMET)
NEXT=1
ON_SHOW=""  # the title on the main screen

# MakeKey: blanks removed, upper case, cut to $2 characters.
make_key() {
  local s="${1// /}"
  s="${s^^}"
  echo "${s:0:$2}"
}
song_key() { echo "$(make_key "$1" 20)$(make_key "$2" 10)"; }

# The albums of the catalogue as its record files hold them, sorted.
actual_listing() { "$LIST" "$WORK" | LC_ALL=C sort || fail "catalogue_list failed"; }
model_listing() {
  local t
  for t in "${!ALBUM[@]}"; do printf '%s\t%s\n' "$t" "${ALBUM[$t]}"; done | LC_ALL=C sort
}

# ---- the save in flight ----
# TX_KIND add | songs | edit | delete; TX_T, TX_A the album as it was (for an
# add: as typed); TX_NT, TX_NA, TX_S the title, artist and songs it gets.
# TX_SAVING: the key that stores it was sent.
TX_KIND=""
tx_begin() {
  TX_KIND="$1" TX_T="$2" TX_A="$3" TX_NT="$4" TX_NA="$5" TX_S="$6" TX_SAVING=0
}
tx_apply() {
  case "$TX_KIND" in
    delete) unset "ALBUM[$TX_T]" ;;
    *)
      [ "$TX_KIND" = add ] || unset "ALBUM[$TX_T]"
      ALBUM[$TX_NT]="$TX_NA"$'\t'"$TX_S"
      ;;
  esac
  SAVED[$TX_KIND]=$((SAVED[$TX_KIND] + 1))
  TX_KIND=""
}
# Whether the screen (after the save key) shows the save finished.
tx_done_on_screen() {
  local screen
  screen="$(e2e_screen)"
  case "$TX_KIND" in
    add) grep -qF "Enter Song Titles? (Y/N)" <<<"$screen" ;;
    songs | edit) sed -n 25p <<<"$screen" | grep -qF "F9-Quit" ;;
    delete) ! grep -qF "Do You Really Want To Delete" <<<"$screen" ;;
  esac
}
# After a signal with a save in flight that the screen did not show
# finished: the catalogue (read by catalogue_list) holds it whole or not at
# all; the model takes what is there.
tx_resolve() {
  local listing="$1" old_there new_there new_line
  old_there="$(awk -F'\t' -v t="$TX_T" '$1 == t' <<<"$listing")"
  new_there="$(awk -F'\t' -v t="$TX_NT" '$1 == t' <<<"$listing")"
  new_line="$TX_NT"$'\t'"$TX_NA"$'\t'"$TX_S"
  case "$TX_KIND" in
    add)
      if [ -n "$new_there" ]; then
        [ "$new_there" = "$new_line" ] || fail "the album added when killed is stored as \"$new_there\""
        tx_apply
        STORED_IN_FLIGHT=$((STORED_IN_FLIGHT + 1))
      fi
      ;;
    delete)
      if [ -z "$old_there" ]; then
        [ -n "$TX_S_OLD" ] && ORPHAN_OK[$(song_key "$TX_T" "$TX_A")]=1
        tx_apply
        STORED_IN_FLIGHT=$((STORED_IN_FLIGHT + 1))
      fi
      ;;
    songs | edit)
      if [ "$new_there" = "$new_line" ]; then
        tx_apply
        STORED_IN_FLIGHT=$((STORED_IN_FLIGHT + 1))
      elif [ "$TX_KIND" = edit ] && [ -n "$TX_S" ] &&
        [ "$new_there" = "$TX_NT"$'\t'"$TX_NA"$'\t' ]; then
        # The album record was rewritten, its song-title record not yet
        # re-keyed: the songs stay under the old key.
        ORPHAN_OK[$(song_key "$TX_T" "$TX_A")]=1
        TX_S=""
        tx_apply
        STORED_IN_FLIGHT=$((STORED_IN_FLIGHT + 1))
        PARTED=$((PARTED + 1))
      fi
      ;;
  esac
  TX_KIND=""
}

# ---- keys, and the signal after one of them ----
# A session's signal follows its KILL_AT-th key or, in half the sessions,
# its KILL_AT-th save key (F10, or Y to the delete question).
KEYS=0
KILL_AT=0
AT_SAVE=0
SAVE_KEY=0
PID=""
after_key() {
  local counted=$((AT_SAVE ? SAVE_KEY : 1))
  SAVE_KEY=0
  ((counted)) || return 0
  KEYS=$((KEYS + 1))
  ((KEYS == KILL_AT)) || return 0
  if ((RANDOM % 3 == 0)); then
    nap_us $((RANDOM % 8000))
  else
    sleep "$(printf '0.%03d' $((RANDOM % 201)))"
  fi
  kill -s "$SIGNAL" "$PID" 2>/dev/null  # after F9 the program may have ended
  SENT=$((SENT + 1))
  return 1
}
# nap_us N: waits N microseconds (up to a few milliseconds) by counting,
# finer than a sleep(1) that takes longer to start than the wait.
nap_us() {
  local n=$(($1 * SPINS_PER_MS / 1000)) i
  for ((i = 0; i < n; i++)); do :; done
}
t0="${EPOCHREALTIME/./}"
for ((i = 0; i < 100000; i++)); do :; done
SPINS_PER_MS=$((100000 * 1000 / (${EPOCHREALTIME/./} - t0 + 1)))
press() { e2e_send "$@" && after_key; }
# type_in_pieces TEXT: types TEXT ten characters at a time, each piece once
# the one before it shows on the screen: the program keeps at most 15 keys
# waiting, and a busy sanitizer build would drop the rest of a longer burst.
type_in_pieces() {
  local text="$1" typed="" piece
  while [ -n "$text" ]; do
    piece="${text:0:10}" text="${text:10}"
    e2e_type "$piece" || return 1
    typed+="$piece"
    [ -z "$text" ] || wait_until "$E2E_TIMEOUT" "\"$typed\" on the screen" screen_has "$typed"
  done
}
typ() { type_in_pieces "$1" && after_key; }
save() {
  TX_SAVING=1
  SAVE_KEY=1
  press "$@"
}

# wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local limit="$1" what="$2"
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS <= end)) || fail "$what did not happen within $limit s"
    sleep 0.05
  done
}
row_has() { e2e_row "$1" | grep -qF -- "$2"; }
screen_has() { e2e_screen | grep -qF -- "$1"; }
no_text() { ! e2e_screen | grep -qF -- "$1"; }
wait_main() { wait_until "$E2E_TIMEOUT" "the main screen" row_has 25 "F9-Quit"; }
title_on_show() { e2e_row 5 | sed -e 's/.*ALBUM TITLE://' -e 's/ *│.*//' -e 's/ *$//'; }

random_album() {
  local titles=("${!ALBUM[@]}")
  echo "${titles[RANDOM % ${#titles[@]}]}"
}

# Opens the entry form on album $1: F8 when it is on show, else F3 by title.
open_form() {
  if [ "$ON_SHOW" = "$1" ] && ((RANDOM % 2)); then
    press F8 || return 1
  else
    press F3 || return 1
    e2e_wait_for "SEARCH KEY"
    press T || return 1
    press Enter || return 1
    e2e_wait_for "Enter Title:"
    typ "$1" || return 1
    press Enter || return 1
  fi
  wait_until "$E2E_TIMEOUT" "the form of $1" row_has 5 "TITLE:$1"
  e2e_wait_for "Enter the Title of the Album."
}

op_add() {
  local n=$((NEXT++))
  local title="ALBUM $n ${WORDS[RANDOM % ${#WORDS[@]}]}" artist="ARTIST ${WORDS[RANDOM % ${#WORDS[@]}]}"
  press F2 || return 1
  e2e_wait_for "Enter the Title of the Album."
  typ "$title" || return 1
  press Enter || return 1
  e2e_wait_for "Enter the Name of the Artist."
  typ "$artist" || return 1
  tx_begin add "$title" "$artist" "$title" "$artist" ""
  save F10 || return 1
  e2e_wait_for "Enter Song Titles? (Y/N)"
  tx_apply
  ON_SHOW="$title"
  if ((RANDOM % 3 == 0)); then
    press y || return 1
    e2e_wait_for "Enter the title of song 1."
    typ "SONG $n" || return 1
    tx_begin songs "$title" "$artist" "$title" "$artist" "SONG $n"
    save F10 || return 1
    wait_main
    tx_apply
  else
    press n || return 1
    wait_main
  fi
}

op_edit() {
  local title artist songs
  title="$(random_album)"
  artist="${ALBUM[$title]%%$'\t'*}" songs="${ALBUM[$title]#*$'\t'}"
  open_form "$title" || return 1
  local new_title="$title" new_artist="$artist"
  if ((RANDOM % 2)); then
    new_title="ALBUM $((NEXT++)) ${WORDS[RANDOM % ${#WORDS[@]}]}"
    press M-d || return 1
    typ "$new_title" || return 1
  else
    new_artist="ARTIST ${WORDS[RANDOM % ${#WORDS[@]}]} $((NEXT++))"
    press Enter || return 1
    e2e_wait_for "Enter the Name of the Artist."
    press M-d || return 1
    typ "$new_artist" || return 1
  fi
  tx_begin edit "$title" "$artist" "$new_title" "$new_artist" "$songs"
  save F10 || return 1
  wait_main
  tx_apply
  ON_SHOW="$new_title"
}

op_songs() {
  [ -n "$ON_SHOW" ] && [ -n "${ALBUM[$ON_SHOW]+x}" ] || return 0
  local title="$ON_SHOW" artist="${ALBUM[$ON_SHOW]%%$'\t'*}" song=""
  press C-t || return 1
  e2e_wait_for "Enter the title of song 1."
  press M-d || return 1
  if ((RANDOM % 4)); then  # else no song is left: the song-title record goes
    song="SONG $((NEXT++))"
    typ "$song" || return 1
  fi
  tx_begin songs "$title" "$artist" "$title" "$artist" "$song"
  save F10 || return 1
  wait_main
  tx_apply
}

op_delete() {
  local title
  title="$(random_album)"
  if [ "$ON_SHOW" != "$title" ]; then
    open_form "$title" || return 1
    press Escape || return 1
    wait_main
  fi
  press F7 || return 1
  e2e_wait_for "Do You Really Want To Delete This Record?"
  tx_begin delete "$title" "${ALBUM[$title]%%$'\t'*}" "" "" ""
  save y || return 1
  wait_until "$E2E_TIMEOUT" "the end of the delete" no_text "Do You Really Want To Delete"
  tx_apply
  ON_SHOW="$(title_on_show)"
}

# Runs operations until the signal has been sent. A SIGKILL session ends
# with F9 now and then, the kill following it while the files close.
run_session() {
  KEYS=0
  AT_SAVE=$((RANDOM % 2))
  KILL_AT=$((1 + RANDOM % (AT_SAVE ? 4 : MAX_KEYS)))
  if [ "$SIGNAL" = KILL ] && ((RANDOM % 5 == 0)); then
    AT_SAVE=0
    KEYS=$((KILL_AT - 1))
    QUITS=$((QUITS + 1))
    press F9
    return 0
  fi
  while :; do
    local n=${#ALBUM[@]} r=$((RANDOM % 10))
    if ((n < 3 || r < 4)); then
      op_add || return 0
    elif ((r < 7)); then
      op_edit || return 0
    elif ((r < 8)); then
      op_songs || return 0
    else
      op_delete || return 0
    fi
  done
}

# ---- starting, and what the start must show ----
# Waits for the main screen of a new start: a key at "Press any key to go
# on." (a repair), never a fatal report or an end. $1 = clean: no recovery
# window may show; new: the catalogue may not be there yet (Y to making it).
pass_start() {
  local mode="${1:-}" end=$((SECONDS + 60)) repaired=0 sound=0 asked=0 screen
  while :; do
    screen="$(e2e_screen)"
    grep -qiF "Vantrex" <<<"$screen" && fail "a fatal report at the start"
    [ -s "$E2E_TMP/exit-code" ] && fail "audio ended at the start with $(cat "$E2E_TMP/exit-code")"
    if [ "$mode" = clean ] && grep -qF "CHECKING THE CATALOGUE" <<<"$screen"; then
      fail "a recovery window after a clean end"
    fi
    grep -qF "Nothing is wrong" <<<"$screen" && sound=1
    if ((!repaired)) && grep -qF "Press any key to go on." <<<"$screen"; then
      repaired=1
      e2e_send x
    fi
    if ((!asked)) && grep -qF "Continue? (Y/N)" <<<"$screen"; then
      [ "$mode" = new ] || fail "audio asks to make the catalogue files anew"
      asked=1
      e2e_send y
    fi
    sed -n 25p <<<"$screen" | grep -qF "F9-Quit" && break
    ((SECONDS <= end)) || fail "the main screen did not come within 60 s"
    sleep 0.05
  done
  REPAIRS=$((REPAIRS + repaired))
  SOUND=$((SOUND + sound))
  PID="$(e2e_program_pid)"
  [ -n "$PID" ] || fail "no audio process"
  ON_SHOW="$(title_on_show)"
}

# The counter on the main screen shows as many albums as the model holds.
check_counter() {
  local counter
  counter="$(e2e_row 3 | sed -n 's/.*Record: *[0-9-]*\/\([0-9-]*\).*/\1/p')"
  [ "$counter" = "${#ALBUM[@]}" ] || fail "the counter shows $counter albums, the catalogue holds ${#ALBUM[@]}"
}

# The records hold exactly the model's albums; orphaned songs only where a
# kill parted them.
check_records() {
  local listing orphans key
  listing="$(actual_listing)"
  orphans="$(grep '^ORPHAN'$'\t' <<<"$listing")"
  while IFS=$'\t' read -r _ key _; do
    [ -n "$key" ] || continue
    [ -n "${ORPHAN_OK[$key]+x}" ] || fail "song titles under $key belong to no album"
  done <<<"$orphans"
  local got want
  got="$(grep -v '^ORPHAN'$'\t' <<<"$listing")"
  want="$(model_listing)"
  [ "$got" = "$want" ] ||
    fail "the catalogue is not what was saved (< saved, > in the files):"$'\n'"$(diff <(echo "$want") <(echo "$got"))"
}

check_with_tool() {
  local out
  out="$("$CHECK" "$WORK" 2>&1)" || fail "discaria-check exited $?: $out"
}

# A F3 search by title finds an album of the model.
probe_search() {
  ((${#ALBUM[@]} > 0)) || return 0
  local title
  title="$(random_album)"
  e2e_send F3
  e2e_wait_for "SEARCH KEY"
  e2e_send T Enter
  e2e_wait_for "Enter Title:"
  type_in_pieces "$title"
  e2e_send Enter
  wait_until "$E2E_TIMEOUT" "F3 finding $title" row_has 5 "ALBUM TITLE:$title"
  e2e_wait_for "Enter the Title of the Album."
  e2e_send Escape
  wait_main
  ON_SHOW="$title"
}

# ---- the plan: KILL_COUNT SIGKILLs with SIGTERMs and SIGHUPs among them ----
PLAN=()
for ((i = 0; i < KILLS; i++)); do PLAN+=(KILL); done
for ((i = 0; i < (KILLS / 10 > 1 ? KILLS / 10 : 1); i++)); do PLAN+=(TERM HUP); done
for ((i = ${#PLAN[@]} - 1; i > 0; i--)); do
  j=$((RANDOM % (i + 1)))
  tmp="${PLAN[i]}" PLAN[i]="${PLAN[j]}" PLAN[j]="$tmp"
done

DONE=0 SENT=0 QUITS=0 CLOSED_FIRST=0 START_KILLS=0 REPAIRS=0 SOUND=0 IN_FLIGHT=0 STORED_IN_FLIGHT=0 PARTED=0
ROUND=0 SIGNAL=none
# The first start is killed while it makes the files (within 0.3 ms, or
# 3 ms, of the first one appearing); the second finds what it left.
e2e_catalogue_dir
e2e_start "$WORK" "$AUDIO"
e2e_wait_for "Continue? (Y/N)"
PID="$(e2e_program_pid)"
e2e_send y
for ((i = 0; i < 5000 * SPINS_PER_MS; i++)); do [ -e "$WORK/DISCARIA.DAT" ] && break; done
nap_us $((RANDOM % 2 ? RANDOM % 300 : RANDOM % 3000))
kill -s KILL "$PID"
code="$(e2e_wait_exit 10)" || exit 1
[ "$code" = 137 ] || fail "exit code $code after SIGKILL while making the files"
MADE="$(cd "$WORK" && ls DISCARIA.DAT *.NDX AUDTITLE.DAT 2>/dev/null | wc -l)"
e2e_start "$WORK" "$AUDIO"
pass_start new
if ((PRELOAD > 0)); then
  e2e_send F9
  e2e_assert_exit 0
  awk -v n="$PRELOAD" 'BEGIN {
    for (i = 1; i <= n; i++)
      printf "PRELOAD %d,ARTIST %d,LABEL %d,CAT %d,19%02d,R,C,%s\n", i, i % 97, i % 13, i, i % 100,
             (i % 3 ? "" : ",SONG OF " i)
  }' >"$E2E_TMP/preload.csv"
  (cd "$WORK" && "$LOAD" "$E2E_TMP/preload.csv" >/dev/null) || fail "discaria-load failed"
  while IFS=$'\t' read -r title artist songs; do
    ALBUM[$title]="$artist"$'\t'"$songs"
  done < <(actual_listing)
  e2e_start "$WORK" "$AUDIO"
  pass_start clean
fi
PID="$(e2e_program_pid)"
for SIGNAL in "${PLAN[@]}"; do
  ROUND=$((ROUND + 1))
  run_session
  # The program ends: by the kill, or by its own close.
  code="$(e2e_wait_exit 10)" || exit 1
  if [ "$SIGNAL" = KILL ]; then
    [ "$code" = 137 ] || [ "$code" = 0 ] || fail "exit code $code after SIGKILL"
    if [ "$code" = 0 ]; then  # F9 closed the files before the kill came
      CLOSED_FIRST=$((CLOSED_FIRST + 1))
      [ -e "$WORK/DISCARIA.OPN" ] && fail "F9 left the open marker"
      check_with_tool
    fi
  else
    want=$((128 + $(kill -l "$SIGNAL")))
    [ "$code" = "$want" ] || fail "exit code $code after SIG$SIGNAL, expected $want"
    [ -e "$WORK/DISCARIA.OPN" ] && fail "SIG$SIGNAL left the open marker"
    check_with_tool
  fi
  if [ -n "$TX_KIND" ] && ((TX_SAVING)); then
    if tx_done_on_screen; then
      tx_apply
    else
      IN_FLIGHT=$((IN_FLIGHT + 1))
      TX_S_OLD=""
      [ -n "${ALBUM[$TX_T]+x}" ] && TX_S_OLD="${ALBUM[$TX_T]#*$'\t'}"
      tx_resolve "$(actual_listing)"
    fi
  fi
  TX_KIND=""
  check_records

  # Now and then a kill while the restart checks and repairs.
  if [ "$SIGNAL" = KILL ] && [ "$code" = 137 ] && ((RANDOM % 5 == 0)); then
    e2e_start "$WORK" "$AUDIO"
    sleep "$(printf '%d.%03d' $((1 + RANDOM % 2)) $((RANDOM % 1000)))"
    e2e_screen | grep -qiF "Vantrex" && fail "a fatal report at the start"
    kill -s KILL "$(e2e_program_pid)" 2>/dev/null
    code="$(e2e_wait_exit 10)" || exit 1
    [ "$code" = 137 ] || fail "exit code $code after SIGKILL at the start"
    START_KILLS=$((START_KILLS + 1))
    check_records
  fi
  e2e_start "$WORK" "$AUDIO"
  if [ "$code" = 137 ]; then pass_start; else pass_start clean; fi
  check_counter
  probe_search
  e2e_send F9
  e2e_assert_exit 0
  [ -e "$WORK/DISCARIA.OPN" ] && fail "F9 left the open marker"
  check_with_tool
  check_records

  e2e_start "$WORK" "$AUDIO"
  pass_start clean
  DONE=$((DONE + 1))
done
e2e_send F9
e2e_assert_exit 0
check_with_tool
check_records
((SENT == ${#PLAN[@]} && DONE == ${#PLAN[@]})) ||
  fail "$DONE of ${#PLAN[@]} rounds were done, $SENT signals sent"
echo "audio_kill: killed while making the files ($MADE of 10 made);" \
  "${#PLAN[@]} signals, $KILLS of them SIGKILL ($QUITS right after F9, of" \
  "which $CLOSED_FIRST came after the close; $START_KILLS more while a restart checked)." \
  "Saves stored: ${SAVED[add]} adds, ${SAVED[edit]} edits, ${SAVED[songs]} song-title" \
  "saves, ${SAVED[delete]} deletes; saves in flight at the signal: $IN_FLIGHT, stored $STORED_IN_FLIGHT;" \
  "songs parted from a renamed album: $PARTED. Starts: $REPAIRS repairs, $SOUND found it" \
  "sound. Albums in the catalogue: ${#ALBUM[@]}, albums lost: 0."
e2e_pass
