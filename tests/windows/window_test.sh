#!/usr/bin/env bash
# The Windows program's window under wine and Xvfb, typed at with xdotool:
# what it shows must be, pixel for pixel, the Linux program's headless screen
# for the same keys; Ctrl+F5 writes that screen's very PNG next to where the
# program was started; F in the gallery ends it with status 0.
#
#   window_test.sh WINE_RUN FRACTALES.EXE LINUX_FRACTALES
set -euo pipefail
set -m

WINE_RUN=$1
EXE=$2
LINUX=$3
WORK=$(mktemp -d)
XVFB_PID=
PROGRAM_PID=
WINDOW=

cleanup() {
  [[ -n $PROGRAM_PID ]] && kill -KILL "$PROGRAM_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n ${FRACTALES_KEEP_GRAB:-} && -f $WORK/grab.png ]] && cp "$WORK/grab.png" "$WORK/expected.png" "$FRACTALES_KEEP_GRAB/"
  [[ -s $WORK/err ]] && sed 's/^/  program said: /' "$WORK/err" >&2
  exit 1
}
step() { echo "-- $*"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

poll() {
  local limit=$1 start
  shift
  start=$(now_ms)
  until "$@"; do
    (($(now_ms) - start < limit)) || return 1
    sleep 0.05
  done
}

# The Linux program's headless screen for KEYS, enlarged SCALE times.
expect_screen() {
  local keys=$1 scale=${2:-1}
  "$LINUX" --headless --keys "$keys" --screenshot "$WORK/expected.png" </dev/null || fail "headless run of '$keys'"
  if ((scale > 1)); then convert "$WORK/expected.png" -sample "$((scale * 100))%" "$WORK/expected.png"; fi
}

# Wine draws the frame of a window itself when no window manager does: the
# screen is the client area, at the bottom centre of what X shows.
window_shows_expected() {
  local width height expected_width expected_height side
  timeout 20 import -window "$WINDOW" "$WORK/grab.png" 2>/dev/null || return 1
  read -r width height < <(identify -format '%w %h\n' "$WORK/grab.png")
  read -r expected_width expected_height < <(identify -format '%w %h\n' "$WORK/expected.png")
  side=$(((width - expected_width) / 2))
  convert "$WORK/grab.png" -crop "${expected_width}x${expected_height}+${side}+$((height - expected_height - side))" \
    +repage "$WORK/client.png" || return 1
  [[ $(compare -metric AE "$WORK/client.png" "$WORK/expected.png" null: 2>&1) == 0 ]]
}

wait_for_screen() {
  expect_screen "$@"
  poll 30000 window_shows_expected || fail "after '$1' the window does not show the headless screen"
}

# Wine's desktop, which a window program starts, outlives the program for a
# moment; a program started meanwhile takes its windows from the one going
# away (and ends on an X error). The next program waits for it to go.
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$WINE_RUN")/../.." && pwd)/build-windows/wine}
no_desktop_left() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe'); do
    grep -qxF "WINEPREFIX=$WINEPREFIX" < <(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ") && return 1
  done
  return 0
}

start_program() {
  poll 30000 no_desktop_left || fail "wine's desktop of the previous program is still there"
  mkdir -p "$WORK/shots"
  : >"$WORK/out"
  : >"$WORK/err"
  (cd "$WORK/shots" && exec "$WINE_RUN" "$EXE" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) &
  PROGRAM_PID=$!
  WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^fractales' | head -1) ||
    fail "no window appeared for: fractales $*"
  # A fullscreen window with no window manager may never say it has the
  # keyboard, though it has it.
  timeout 10 xdotool windowfocus --sync "$WINDOW" 2>/dev/null || timeout 10 xdotool windowfocus "$WINDOW" ||
    fail "cannot give the window the keyboard"
}

# The program ends by itself with status 0.
expect_exit() {
  local start status
  start=$(now_ms)
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    (($(now_ms) - start < 20000)) || fail "$1: still running after 20 s"
    sleep 0.05
  done
  set +e
  wait "$PROGRAM_PID"
  status=$?
  set -e
  PROGRAM_PID=
  ((status == 0)) || fail "$1: exit status $status"
}

client_size() {
  xdotool search --onlyvisible --name '^fractales' getwindowgeometry --shell | grep -E '^(WIDTH|HEIGHT)=' |
    cut -d= -f2 | paste -sd' '
}

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
poll 30000 grep -q '^[0-9]' "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -1 "$WORK/display")"

step "typed keys give the Linux program's headless screens"
start_program --speed max --scale 1
wait_for_screen ""
typed=
for key in 2 x x x x x x 4; do
  xdotool key "$key"
  typed+=$key
  wait_for_screen "$typed"
done

step "Ctrl+F5 saves that screen's PNG where the program was started"
xdotool key ctrl+F5
poll 15000 grep -q 'fractales-0001.png' "$WORK/out" || fail "no line names the screenshot"
printf 'fractales: saved fractales-0001.png\n' | cmp -s - "$WORK/out" || fail "standard output: $(cat "$WORK/out")"
cmp "$WORK/shots/fractales-0001.png" "$WORK/expected.png" || fail "the screenshot is not the headless screen's PNG"

step "any key back to the gallery, F ends the program with status 0"
xdotool key Escape
wait_for_screen "${typed}{esc}"
xdotool key F
expect_exit "F in the gallery"

echo "window: 3 passed, 0 failed"
