# Helpers for the end-to-end tests: a built program runs in a detached tmux
# session of exactly 80 x 25 (TERM=xterm-256color, LANG=C.UTF-8) on a private
# tmux server, the test sends keys and reads the screen back.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init discprep_quit
#   e2e_start "$E2E_TMP" "$DISCARIA_BIN/setup/discprep"
#   e2e_wait_for "DISCPREP"
#   e2e_send F9
#   e2e_assert_exit 0
#   e2e_pass
#
# Every helper that checks something fails the test (exit 1) with a message
# and the screen as it was. The tmux server and the temporary directory go
# away when the script ends, however it ends.

set -u
export LC_ALL=C.UTF-8  # character-wise string handling of the screen text

E2E_NAME=""
E2E_SOCKET=""
E2E_TMP=""
E2E_TARGET="e2e"
E2E_TIMEOUT="${E2E_TIMEOUT:-10}"  # seconds a wait may take

# e2e_init NAME: starts the test NAME: a private tmux socket, a fresh
# temporary directory in $E2E_TMP, and the clean-up on exit.
e2e_init() {
  E2E_NAME="$1"
  E2E_SOCKET="discaria-$1-$$"
  E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/e2e-$1.XXXXXX")"
  trap e2e_cleanup EXIT
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 0; }
}

# e2e_cleanup: kills the private tmux server and removes $E2E_TMP (runs on exit).
e2e_cleanup() {
  [ -n "$E2E_SOCKET" ] && tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  return 0
}

# e2e_tmux ARGS...: runs a tmux command on the test's private server.
e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# e2e_start DIR PROGRAM [ARGS...]: runs PROGRAM in DIR in a new 80 x 25 session
# (E2E_ROWS=24 e2e_start ... for another number of rows; an earlier session
# of the test is closed first). Its exit code is kept for e2e_wait_exit; the
# pane stays open afterwards, so what the program left on the terminal can
# still be read.
e2e_start() {
  local dir="$1"
  shift
  e2e_tmux kill-session -t "$E2E_TARGET" 2>/dev/null
  rm -f "$E2E_TMP/exit-code"
  local cmd
  cmd="cd $(printf %q "$dir") && env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8"
  cmd+="$(printf ' %q' "$@"); echo \$? > $(printf %q "$E2E_TMP/exit-code"); exec sleep 100000"
  local rows="${E2E_ROWS:-25}"
  # No status line from the first moment: the program starts at its size.
  printf 'set-option -g status off\n' >"$E2E_TMP/tmux.conf"
  # Killing the last session makes the server exit; a new session asked for
  # while it is still going down fails with "server exited unexpectedly".
  local try
  for try in 1 2 3 4 5; do
    e2e_tmux -f "$E2E_TMP/tmux.conf" new-session -d -s "$E2E_TARGET" -x 80 -y "$rows" \
      "bash -c $(printf %q "$cmd")" && break
    ((try < 5)) || e2e_fail "tmux could not start $*"
    sleep 0.2
  done
  e2e_tmux set-option -t "$E2E_TARGET" status off >/dev/null
  local size
  size="$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')"
  [ "$size" = "80x$rows" ] || e2e_fail "the pane is $size, not 80x$rows"
}

# e2e_new_catalogue: starts audio ($DISCARIA_BIN/shell/audio, in $AUDIO) in
# the new directory $WORK with the title picture and discprep's default
# settings, answers Y to creating the files and waits for the main screen.
e2e_new_catalogue() {
  AUDIO="$DISCARIA_BIN/shell/audio"
  [ -x "$AUDIO" ] || e2e_fail "$AUDIO is not built"
  WORK="$E2E_TMP/work"
  mkdir -p "$WORK"
  cp "$DISCARIA_BIN/assets/AUDIO.SCR" "$WORK/"
  (cd "$WORK" && "$DISCARIA_BIN/setup/discprep-defaults") || e2e_fail "discprep-defaults failed"
  e2e_start "$WORK" "$AUDIO"
  e2e_wait_for "Continue? (Y/N)" 10
  e2e_send y
  e2e_wait_for "Browse Mode is by Title"
}

# e2e_send KEY...: presses keys by their tmux names: F1..F10, Escape, Tab,
# BTab (Shift-Tab), Enter, BSpace, Up, Down, Left, Right, Home, End, PPage,
# NPage, IC (Ins), DC (Del), M-d (Alt-D), C-c (Ctrl-C); anything else is
# typed as text ("y", "HELLO").
e2e_send() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# e2e_type TEXT: types TEXT literally, character by character (UTF-8 as is).
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

# e2e_screen: prints the 25 rows of the screen as text.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }

# e2e_screen_sgr: prints the screen with its colours as SGR escape sequences
# (capture-pane -e); the colours carry over from one row to the next.
e2e_screen_sgr() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# e2e_row N: prints row N (1..25) as text, trailing blanks removed.
e2e_row() { e2e_screen | sed -n "${1}p" | sed 's/ *$//'; }

# e2e_fail MESSAGE: fails the test with MESSAGE and the screen.
e2e_fail() {
  echo "FAIL ($E2E_NAME): $1" >&2
  if [ -n "$E2E_SOCKET" ] && e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null; then
    echo "---- screen ----" >&2
    e2e_screen | cat -n >&2
    echo "----------------" >&2
  fi
  exit 1
}

# e2e_pass: ends the test as passed.
e2e_pass() {
  echo "PASS ($E2E_NAME)"
  exit 0
}

# e2e_wait_for TEXT [SECONDS]: waits until TEXT appears anywhere on the screen.
e2e_wait_for() {
  local text="$1" limit="${2:-$E2E_TIMEOUT}"
  local end=$((SECONDS + limit))
  while ((SECONDS <= end)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "\"$text\" did not appear within $limit s"
}

# e2e_wait_row ROW TEXT [SECONDS]: waits until row ROW reads exactly TEXT
# (trailing blanks ignored on both sides).
e2e_wait_row() {
  local row="$1" want="${2%"${2##*[! ]}"}" limit="${3:-$E2E_TIMEOUT}"
  local end=$((SECONDS + limit))
  while ((SECONDS <= end)); do
    [ "$(e2e_row "$row")" = "$want" ] && return 0
    sleep 0.05
  done
  e2e_fail "row $row is \"$(e2e_row "$row")\", expected \"$want\""
}

# e2e_assert_row ROW TEXT: row ROW reads exactly TEXT now (trailing blanks ignored).
e2e_assert_row() {
  local want="${2%"${2##*[! ]}"}"
  [ "$(e2e_row "$1")" = "$want" ] || e2e_fail "row $1 is \"$(e2e_row "$1")\", expected \"$want\""
}

# e2e_assert_row_has ROW TEXT: row ROW contains TEXT.
e2e_assert_row_has() {
  [[ "$(e2e_row "$1")" == *"$2"* ]] || e2e_fail "row $1 does not contain \"$2\""
}

# e2e_assert_text TEXT: TEXT is somewhere on the screen.
e2e_assert_text() { e2e_screen | grep -qF -- "$1" || e2e_fail "\"$1\" is not on the screen"; }

# e2e_assert_no_text TEXT: TEXT is nowhere on the screen.
e2e_assert_no_text() { ! e2e_screen | grep -qF -- "$1" || e2e_fail "\"$1\" is on the screen"; }

# e2e_cell_colour COL ROW: prints the colours of the cell at COL,ROW (1-based)
# as "FG BG BLINK": FG and BG are terminal colour numbers (0..15, "d" for
# the terminal's default), BLINK is 1 or 0. The foreground of a blank cell
# is not reliable: the terminal may have erased it.
e2e_cell_colour() {
  local col="$1" row="$2"
  local fg=d bg=d blink=0 r=0 line
  while IFS= read -r line || [ -n "$line" ]; do
    r=$((r + 1))
    local c=0 i=0 n=${#line}
    while ((i < n)); do
      local ch="${line:i:1}"
      if [ "$ch" = $'\e' ] && [ "${line:i+1:1}" = "[" ]; then
        local rest="${line:i+2}"
        local params="${rest%%m*}"
        i=$((i + 3 + ${#params}))
        local -a codes
        IFS=';' read -r -a codes <<<"${params:-0}"
        local k=0
        while ((k < ${#codes[@]})); do
          local code="${codes[k]:-0}"
          case "$code" in
            0) fg=d bg=d blink=0 ;;
            5) blink=1 ;;
            25) blink=0 ;;
            3[0-7]) fg=$((code - 30)) ;;
            9[0-7]) fg=$((code - 90 + 8)) ;;
            39) fg=d ;;
            4[0-7]) bg=$((code - 40)) ;;
            10[0-7]) bg=$((code - 100 + 8)) ;;
            49) bg=d ;;
            38 | 48)
              local value=d
              if [ "${codes[k + 1]:-}" = 5 ]; then
                value="${codes[k + 2]:-0}"
                k=$((k + 2))
              elif [ "${codes[k + 1]:-}" = 2 ]; then
                value="rgb"
                k=$((k + 4))
              fi
              if [ "$code" = 38 ]; then fg=$value; else bg=$value; fi
              ;;
          esac
          k=$((k + 1))
        done
        continue
      fi
      c=$((c + 1))
      if ((r == row && c == col)); then
        echo "$fg $bg $blink"
        return 0
      fi
      i=$((i + 1))
    done
    if ((r == row)); then
      echo "$fg $bg $blink"  # past the trimmed end of the row: a blank
      return 0
    fi
  done < <(e2e_screen_sgr)
  e2e_fail "no cell at $col,$row"
}

# e2e_pc_to_terminal PC_COLOUR: the terminal colour number that shows PC
# colour 0..15 (PC 1 blue is terminal 4, PC 4 red is 1, PC 14 yellow is 11 ...).
e2e_pc_to_terminal() {
  local map=(0 4 2 6 1 5 3 7)
  echo $(((${1} & 8) + map[${1} & 7]))
}

# e2e_assert_colour COL ROW FG BG [BLINK]: the cell at COL,ROW shows the PC
# colours FG (0..15) on BG (0..7), blinking when BLINK is 1 (default 0).
e2e_assert_colour() {
  local want got
  want="$(e2e_pc_to_terminal "$3") $(e2e_pc_to_terminal "$4") ${5:-0}"
  got="$(e2e_cell_colour "$1" "$2")"
  [ "$got" = "$want" ] ||
    e2e_fail "cell $1,$2 has colours \"$got\", expected \"$want\" (terminal fg bg blink)"
}

# e2e_wait_exit [SECONDS]: waits until the program has ended and prints its
# exit code.
e2e_wait_exit() {
  local limit="${1:-$E2E_TIMEOUT}"
  local end=$((SECONDS + limit))
  while ((SECONDS <= end)); do
    if [ -s "$E2E_TMP/exit-code" ]; then
      cat "$E2E_TMP/exit-code"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the program did not end within $limit s"
}

# e2e_assert_exit CODE [SECONDS]: waits for the program's end; its exit code is CODE.
e2e_assert_exit() {
  local got
  got="$(e2e_wait_exit "${2:-$E2E_TIMEOUT}")" || exit 1
  [ "$got" = "$1" ] || e2e_fail "exit code $got, expected $1"
}

# e2e_program_pid: prints the process id of the program running in the pane.
e2e_program_pid() {
  local shell_pid
  shell_pid="$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')"
  pgrep -P "$shell_pid" | head -n 1
}

# e2e_signal SIGNAL: sends SIGNAL (TERM, HUP, ...) to the program in the pane.
e2e_signal() {
  local pid
  pid="$(e2e_program_pid)"
  [ -n "$pid" ] || e2e_fail "no program is running in the pane"
  kill -s "$1" "$pid"
}
