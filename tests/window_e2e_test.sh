#!/usr/bin/env bash
# The program in a real window under Xvfb, typed at with xdotool: what the
# window shows must be, pixel for pixel, what the headless run of the same keys
# shows. Also: the screenshots, the window's own keys, the pace in the title,
# the picture filling a fullscreen window under a window manager, sharp, or by
# whole factors with --fit whole, the pace shown a moment in fullscreen,
# the ways to end (the close button, F, SIGINT, SIGTERM), no display at all,
# a scale no display shows, a resize beyond the display and closed standard
# streams. And the window's class is the one its desktop entry names, so docks
# pair the two. Ctrl+F10's projector look and F1's keys at any time, over the
# picture and never in a screenshot.
#
#   window_e2e_test.sh FRACTALES SEND_CLOSE_REQUEST EXIT_LIMIT_SECONDS DESKTOP_ENTRY
set -euo pipefail
# A desktop starts the program with SIGINT at its default; a background job of
# a script without job control would have it ignored.
set -m

FRACTALES=$1
SEND_CLOSE_REQUEST=$2
EXIT_LIMIT_MS=$(($3 * 1000))
DESKTOP_ENTRY=$4
HEADLESS=$FRACTALES
PROGRAM=("$FRACTALES")
# shellcheck source=tests/window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"

grab_window() { timeout 20 import -window "$WINDOW" "$1" 2>/dev/null; }

# The program sleeps (waits for a key) rather than draws.
program_sleeps() { [[ $(cut -d' ' -f3 "/proc/$PROGRAM_PID/stat" 2>/dev/null) == S ]]; }
# The CPU time the program has used, in clock ticks.
program_ticks() { cut -d' ' -f14,15 "/proc/$PROGRAM_PID/stat" 2>/dev/null; }
# Asleep and using no CPU for a third of a second: a drawing that only paused
# (for the display, on a loaded machine) is not taken for the wait for a key.
program_settled() {
  local before
  program_sleeps || return 1
  before=$(program_ticks)
  sleep 0.3
  program_sleeps && [[ $(program_ticks) == "$before" ]]
}

# Shown, and settled: the program waits with exactly that on the screen.
wait_for_screen() {
  local keys=$1 scale=${2:-1}
  expect_screen "$keys" "$scale"
  poll 30000 window_shows_expected || fail "after '$keys' the window does not show what the headless run shows"
  poll 30000 program_sleeps || fail "after '$keys' the program does not wait for a key"
  window_shows_expected || fail "after '$keys' the window changed while the program waited"
}

find_window() {
  WINDOW=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$PROGRAM_PID" --name '^fractales' | sed -n 1p) ||
    fail "no window appeared for: fractales $*"
  timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "cannot give the window the keyboard"
}

# As a desktop may start it: standard input, output and error all closed.
start_program_streams_closed() {
  mkdir -p "$WORK/shots"
  (cd "$WORK/shots" && exec "$FRACTALES" "$@" <&- >&- 2>&-) &
  PROGRAM_PID=$!
  find_window "$@"
}

window_within() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
  ((WIDTH <= $1 && HEIGHT <= $2))
}

type_key() { xdotool key "$@"; }

title_is() { [[ $(xdotool getwindowname "$WINDOW") == "$1" ]]; }
expect_title() { poll 10000 title_is "$1" || fail "the title is '$(xdotool getwindowname "$WINDOW")', not '$1'"; }

expect_prompt_exit() { expect_exit "$1" "$EXIT_LIMIT_MS"; }

step "bad options: one line and status 2, before any window"
for options in "--speed 0" "--speed fast" "--scale 0" "--scale 60" "--scale 4000000" "--keys {nokey}" \
  "--keys-file /nonexistent"; do
  set +e
  # shellcheck disable=SC2086  # the options are split on purpose
  message=$(cd "$WORK" && DISPLAY=:0 "$FRACTALES" $options 2>&1 </dev/null)
  status=$?
  set -e
  ((status == 2)) || fail "fractales $options: status $status"
  [[ $message =~ ^fractales:\ [^$'\n']+$ ]] || fail "fractales $options said: $message"
done

step "no display: one line and status 1"
set +e
message=$(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$FRACTALES" 2>&1 </dev/null)
status=$?
set -e
((status == 1)) || fail "with no display the status is $status"
[[ $message =~ ^fractales:\ cannot\ open\ a\ window:\ [^$'\n']+\;\ use\ --headless\ to\ run\ without\ one$ ]] ||
  fail "with no display the message is: $message"
echo "   $message"

start_xvfb 1280x1024
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# The desktop's Num Lock on, before any window sees the key, so the keypad
# also sends the desktop's text for its digits, which the window must drop.
# (The keypad's keys are typed by their first labels, KP_Down for keypad 2:
# for its digit xdotool would press Num Lock around it.)
xdotool key Num_Lock

step "a scale that no display shows: one line and status 2"
for scale in 3 25; do
  set +e
  message=$(cd "$WORK" && timeout 20 "$FRACTALES" --scale "$scale" 2>&1 </dev/null)
  status=$?
  set -e
  ((status == 2)) || fail "fractales --scale $scale on a 1280x1024 display: status $status"
  [[ $message =~ ^fractales:\ --scale\ $scale\ [^$'\n']*largest\ is\ --scale\ 2$ ]] ||
    fail "fractales --scale $scale said: $message"
done
echo "   $message"

step "typed keys give the headless run's pixels"
start_program --speed max --scale 1
expect_title "fractales - max segmentos/s"
echo "   and its class is the desktop entry's StartupWMClass"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
[[ -n $startup_class ]] || fail "$DESKTOP_ENTRY names no StartupWMClass"
# WM_CLASS(STRING) = "instance", "class"
window_class=$(xprop -id "$WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[[ $window_class == "$startup_class" ]] ||
  fail "the window's class is '$window_class', not the desktop entry's StartupWMClass '$startup_class'"
wait_for_screen ""
# The gallery has switched the program's Num Lock on: keypad 2 is a 2, once.
type_key KP_Down
wait_for_screen "2"
typed=2
for key in x x x x x x 4; do
  type_key "$key"
  typed+=$key
  wait_for_screen "$typed"
done

step "Ctrl+F5 saves the screen, numbered, as the headless screenshot"
type_key ctrl+F5
poll 10000 grep -q 'fractales-0001.png' "$WORK/out" || fail "no line names the first screenshot"
type_key ctrl+F5
poll 10000 grep -q 'fractales-0002.png' "$WORK/out" || fail "no line names the second screenshot"
printf 'fractales: saved fractales-0001.png\nfractales: saved fractales-0002.png\n' | diff - "$WORK/out" ||
  fail "standard output is not one line per screenshot"
cmp "$WORK/shots/fractales-0001.png" "$WORK/expected.png" || fail "the first screenshot differs"
cmp "$WORK/shots/fractales-0002.png" "$WORK/expected.png" || fail "the second screenshot differs"

# (Alt+Enter is left out: with no window manager to obey it, SDL takes the
# window for fullscreen while the X server keeps it as it was.)
step "Ctrl+F11 and Ctrl+F12 never reach the program"
type_key ctrl+F11
expect_title "fractales - 1000000 segmentos/s"
type_key ctrl+F11
expect_title "fractales - 50000 segmentos/s"
type_key ctrl+F12 ctrl+F12
expect_title "fractales - max segmentos/s"
# Had any of them reached the program, it would have left the pause.
type_key 3
typed+=3
wait_for_screen "$typed"

step "the close button ends the program with status 0"
"$SEND_CLOSE_REQUEST" "$WINDOW" || fail "cannot send the close request"
expect_prompt_exit "closing the window"

step "a script, then the keyboard, at scale 2"
start_program --speed max --scale 2 --keys 2xxxxxx
wait_for_screen "2xxxxxx" 2
# Num Lock off: keypad 4 is Left, an extended key, which leaves the browser.
type_key Num_Lock KP_Left
wait_for_screen "2xxxxxx{numlock}{kp4}" 2
type_key F
expect_prompt_exit "F in the gallery"

step "SIGINT in the middle of a drawing"
start_program --speed 100
expect_title "fractales - 100 segmentos/s"
kill -INT "$PROGRAM_PID"
expect_prompt_exit "SIGINT"

step "SIGTERM while waiting for a key, at the default pace"
start_program --speed 5000 --scale 1
expect_title "fractales - 5000 segmentos/s"
expect_screen ""
poll 30000 window_shows_expected || fail "the gallery at the default pace differs from the headless one"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM"

step "a catalogue figure far too large to draw whole is stopped by a key"
# Figure 1 with 21 segments and its thumbnail at order 7: 4 x 21^6 segments,
# far more than a window draws before the key comes, and under the 2^31 a
# figure may draw, beyond which it is refused at load.
"$FRACTALES" catalogue | sed -e 's/^53:.*/ 21,-90,90,0,3,-1, 5,7/' -e 's/^54:.*/ 490, 90,180,80,5/' \
  -e 's/^55:.*/ 0,1,0,0,2,1,1,0,2,2,2,2,2,1,0,0,2,1,1,0,2/' \
  -e 's/^56:.*/ 350,35,3.5,.35,.035,.0035,.00035/' >"$WORK/huge.txt"
start_program --speed max --catalogue "$WORK/huge.txt"
expect_title "fractales - max segmentos/s"
type_key x
# The key stops the thumbnail; the gallery draws the other five and waits.
poll 30000 program_settled || fail "the drawing of the huge figure did not stop at a key"
type_key F
expect_prompt_exit "F after the huge figure"

step "a resize far beyond the display is brought back to the display's size"
start_program --speed max --scale 1
wait_for_screen ""
xdotool windowsize "$WINDOW" 65535 65535
poll 10000 window_within 1280 1024 || fail "the window stays larger than the display"
program_running || fail "the program ended after the resize"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM after the resize"

step "standard streams closed: Ctrl+F5 still saves, SIGTERM still ends it"
rm -rf "$WORK/shots"
start_program_streams_closed --speed max --scale 1
wait_for_screen ""
# The saved line goes nowhere, and never into the display's connection.
type_key ctrl+F5
poll 10000 cmp -s "$WORK/shots/fractales-0001.png" "$WORK/expected.png" ||
  fail "no screenshot of the gallery with the streams closed"
type_key 2
wait_for_screen "2"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM with the standard streams closed"

step "a new window fills 90% of the desktop at 4:3 with the screen smoothed; --fit whole keeps 1x"
start_program --speed max
expect_screen ""
eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
((WIDTH == 1152 && HEIGHT == 864)) || fail "a new window on 1280x1024 is ${WIDTH}x$HEIGHT, not 1152x864"
expect_filled 1152x864
poll 30000 window_near "$WORK/filled.png" ||
  fail "the new window does not show the screen smoothed to 1152x864: $(window_difference "$WORK/filled.png")"
poll 30000 program_sleeps || fail "the filled window does not wait for a key"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM in a filled window"
start_program --speed max --fit whole
window_within 640 480 || fail "--fit whole on 1280x1024 opens larger than 1x"
wait_for_screen ""
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM at --fit whole"

# Pixels of colour, neither black nor white, in a picture.
coloured_pixels() {
  convert "$1" -fill black -opaque white -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:
}
# Pixels of exactly the colour #RRGGBB in a picture.
pixels_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

step "--projector: no dark red on the display, lines twice as heavy, screenshots exact"
rm -rf "$WORK/shots"
start_program --speed max --scale 1 --projector --keys 2xxxxxx3
expect_screen 2xxxxxx3
poll 30000 program_sleeps || fail "the projector's order 3 does not wait for a key"
sleep 0.3
grab_window "$WORK/grab.png" || fail "cannot grab the projector's window"
thin=$(pixels_of "$WORK/expected.png" '#AA0000')
((thin > 100)) || fail "order 3 is not drawn in dark red: $thin pixels"
(($(pixels_of "$WORK/grab.png" '#AA0000') == 0)) || fail "the projector shows dark red"
thick=$(coloured_pixels "$WORK/grab.png")
((thick >= 2 * $(coloured_pixels "$WORK/expected.png"))) || fail "the projector's lines: $thick pixels for $thin"
echo "   order 3: $thin pixels in dark red, $thick in the projector's red"
type_key ctrl+F5
poll 10000 grep -q 'fractales-0001.png' "$WORK/out" || fail "no screenshot with --projector"
cmp "$WORK/shots/fractales-0001.png" "$WORK/expected.png" || fail "the projector's screenshot is not the program's screen"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM with --projector"

# The projector's look on the display: no dark red, lines twice as heavy.
projector_shown() {
  grab_window "$WORK/grab.png" && (($(pixels_of "$WORK/grab.png" '#AA0000') == 0)) &&
    (($(coloured_pixels "$WORK/grab.png") >= 2 * $(coloured_pixels "$WORK/expected.png")))
}
window_differs() { grab_window "$WORK/grab.png" && ! same_pixels "$WORK/grab.png" "$WORK/expected.png"; }

step "Ctrl+F10 switches the projector's look at any time; F1 shows the keys over the picture, never in a saved screen"
rm -rf "$WORK/shots"
start_program --speed max --scale 1 --keys 2xxxxxx3
wait_for_screen 2xxxxxx3
type_key ctrl+F10
poll 10000 projector_shown || fail "Ctrl+F10 does not switch the projector's look on"
type_key ctrl+F10
poll 10000 window_shows_expected || fail "a second Ctrl+F10 does not bring the screen's own colours back"
type_key F1
poll 10000 window_differs || fail "F1 shows nothing over the picture"
type_key ctrl+F5
poll 10000 grep -q 'fractales-0001.png' "$WORK/out" || fail "no screenshot with the keys shown"
cmp "$WORK/shots/fractales-0001.png" "$WORK/expected.png" || fail "the screenshot has the keys' overlay on it"
type_key F1
poll 10000 window_shows_expected || fail "a second F1 does not take the keys away"
# None of them reached the program, which still waits at order 3.
program_sleeps || fail "the program left order 3's pause"
type_key x
wait_for_screen 2xxxxxx3x
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM after Ctrl+F10 and F1"

step "fullscreen under a window manager on a 1024x768 display: filled and sharp; --fit whole at 1x"
stop_xvfb
start_xvfb 1024x768
openbox --sm-disable >"$WORK/wm.log" 2>&1 &
OTHER_PIDS+=($!)
poll 10000 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "openbox did not start: $(cat "$WORK/wm.log")"
poll 10000 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox is not managing the display"
expect_screen ""
expect_filled 1024x768
rm -rf "$WORK/shots"
start_program --speed max --fullscreen
poll 30000 root_near "$WORK/filled.png" || fail "fullscreen does not fill 1024x768 with the screen smoothed: $(root_difference "$WORK/filled.png")"
root_far "$WORK/centred.png" || fail "fullscreen shows the screen at 1x"
echo "   difference from the smoothed screen: $(root_difference "$WORK/filled.png")"
# The pace a moment over the picture, and never in a saved screen.
type_key ctrl+F11
expect_title "fractales - 1000000 segmentos/s"
poll 2000 root_far "$WORK/filled.png" || fail "the new pace does not show in fullscreen"
type_key ctrl+F5
poll 10000 grep -q 'fractales-0001.png' "$WORK/out" || fail "no screenshot in fullscreen"
cmp "$WORK/shots/fractales-0001.png" "$WORK/expected.png" || fail "the screenshot has the pace on it"
poll 5000 root_near "$WORK/filled.png" || fail "the pace stays over the picture"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM in fullscreen"
start_program --speed max --fit whole --fullscreen
poll 30000 root_equals "$WORK/centred.png" || fail "--fit whole in fullscreen is not the screen at 1x centred on black"
kill -TERM "$PROGRAM_PID"
expect_prompt_exit "SIGTERM in fullscreen at --fit whole"

echo "window end-to-end: all passed"
