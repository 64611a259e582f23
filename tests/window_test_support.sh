# shellcheck shell=bash
# What the window tests share, the Linux program's (window_e2e_test.sh) and
# the Windows program's under wine (windows/window_test.sh): a scratch
# folder, Xvfb, waiting, the expected screens made by the Linux program's
# headless run, pictures grabbed and compared, the program started and its
# end awaited. Sourced by each; before it, the test sets
#
#   HEADLESS   the Linux program, which makes the expected screens
#   PROGRAM    an array: the command that starts the program in a window
#
# and after it defines find_window (sets WINDOW, gives it the keyboard) and
# grab_window FILE LIKE (the window's picture without a frame, the size of
# the picture LIKE).

WORK=$(mktemp -d)
XVFB_PID=
PROGRAM_PID=
# shellcheck disable=SC2034  # set by each test's find_window
WINDOW=
# Whatever else a test starts in the background, ended with it.
OTHER_PIDS=()

# What has ended already cannot be ended again: no kill here may end the
# test with a status of its own.
cleanup() {
  local pid
  [[ -n $PROGRAM_PID ]] && kill -KILL "$PROGRAM_PID" 2>/dev/null || true
  for pid in "${OTHER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# With FRACTALES_KEEP_GRAB set to a folder, the last grab and what it was
# compared with are kept there for a look.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${FRACTALES_KEEP_GRAB:-} ]]; then
    for picture in grab root expected filled centred; do
      [[ -f $WORK/$picture.png ]] && cp "$WORK/$picture.png" "$FRACTALES_KEEP_GRAB/"
    done
  fi
  if [[ -s $WORK/err ]]; then sed 's/^/  program said: /' "$WORK/err" >&2; fi
  exit 1
}
step() { echo "-- $*"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# poll LIMIT_MS COMMAND...: runs COMMAND until it succeeds, for LIMIT_MS at most.
poll() {
  local limit=$1 start
  shift
  start=$(now_ms)
  until "$@"; do
    (($(now_ms) - start < limit)) || return 1
    sleep 0.02
  done
}

# start_xvfb WIDTHxHEIGHT: a new display, which DISPLAY then names.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  poll 30000 grep -q '^[0-9]' "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  DISPLAY=":$(head -1 "$WORK/display")"
  export DISPLAY
}

stop_xvfb() {
  kill "$XVFB_PID"
  XVFB_PID=
}

# The headless screenshot of a key script, enlarged SCALE times.
expect_screen() {
  local keys=$1 scale=${2:-1}
  "$HEADLESS" --headless --keys "$keys" --screenshot "$WORK/expected.png" </dev/null || fail "headless run of '$keys'"
  if ((scale > 1)); then
    convert "$WORK/expected.png" -sample "$((scale * 100))%" "$WORK/expected.png" || fail "cannot enlarge"
  fi
}

# What a window or display of WIDTHxHEIGHT shows of the expected screen (at
# 1x): enlarged by the largest whole factor that fits, then smoothed the rest
# of the way to fill it (filled.png); at --fit whole, that factor's screen
# sharp and centred on black (centred.png).
expect_filled() {
  local width=${1%x*} height=${1#*x} whole
  whole=$((width / 640 < height / 480 ? width / 640 : height / 480))
  ((whole >= 1)) || whole=1
  convert "$WORK/expected.png" -sample "$((whole * 100))%" "$WORK/whole.png" || fail "cannot enlarge"
  convert "$WORK/whole.png" -filter Triangle -resize "$1!" "$WORK/filled.png" || fail "cannot smooth"
  convert "$WORK/whole.png" -background black -gravity center -extent "$1" "$WORK/centred.png" || fail "cannot centre"
}

# The root mean square difference of two pictures, 0 to 1.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'; }
same_pixels() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }
# Sharp blocks smoothed by at most a pixel stay within 2% of the smoothed
# picture; the screen at 1x on black, or a note over it, is further off.
near() { awk -v d="$(difference "$1" "$2")" 'BEGIN { exit !(d != "" && d < 0.02) }'; }
far() { awk -v d="$(difference "$1" "$2")" 'BEGIN { exit !(d != "" && d > 0.02) }'; }

# The whole display, or the window, against a picture.
grab_root() { timeout 20 import -window root "$WORK/root.png" 2>/dev/null; }
root_difference() { grab_root && difference "$WORK/root.png" "$1"; }
root_equals() { grab_root && same_pixels "$WORK/root.png" "$1"; }
root_near() { grab_root && near "$WORK/root.png" "$1"; }
root_far() { grab_root && far "$WORK/root.png" "$1"; }
window_equals() { grab_window "$WORK/grab.png" "$1" && same_pixels "$WORK/grab.png" "$1"; }
window_near() { grab_window "$WORK/grab.png" "$1" && near "$WORK/grab.png" "$1"; }
window_difference() { grab_window "$WORK/grab.png" "$1" && difference "$WORK/grab.png" "$1"; }
window_shows_expected() { window_equals "$WORK/expected.png"; }

# start_program [OPTIONS...]: the program in a window, started in SHOTS
# ($WORK/shots unless the test sets it), its standard output and error in
# $WORK/out and $WORK/err.
start_program() {
  local shots=${SHOTS:-$WORK/shots}
  mkdir -p "$shots"
  : >"$WORK/out"
  : >"$WORK/err"
  (cd "$shots" && exec "${PROGRAM[@]}" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) &
  PROGRAM_PID=$!
  find_window "$@"
}

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# expect_exit WHAT LIMIT_MS: the program ends by itself within the limit,
# with status 0.
expect_exit() {
  local what=$1 limit=$2 start status
  start=$(now_ms)
  while program_running; do
    (($(now_ms) - start < limit)) || fail "$what: still running after $limit ms"
    sleep 0.01
  done
  set +e
  wait "$PROGRAM_PID"
  status=$?
  set -e
  PROGRAM_PID=
  ((status == 0)) || fail "$what: exit status $status"
  echo "   ended in $(($(now_ms) - start)) ms with status 0"
}
