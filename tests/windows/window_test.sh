#!/usr/bin/env bash
# The Windows program's window under wine and Xvfb, typed at with xdotool:
# what it shows must be, pixel for pixel, the Linux program's headless screen
# for the same keys; Ctrl+F5 writes that screen's very PNG next to where the
# program was started, a folder with accents in its name; F in the gallery
# ends it with status 0. On a 1600x1200 desktop a new window fills 90% of it
# at 4:3 with the screen smoothed, or at --fit whole the largest whole
# factor, 2, sharp, and so too at 150% display scaling; fullscreen fills the
# desktop smoothed, or at --fit whole shows the screen at 2x centred on
# black. Started as the zip's launchers start it, with no console, Ctrl+F5's
# saved name shows in the window a moment, and never in the saved picture.
#
#   window_test.sh WINE_RUN FRACTALES.EXE LINUX_FRACTALES [PART]
#
# PART is one of keys, launcher, window, fullscreen, dpi (all of them in turn
# without it). Each run has a display and a wine prefix of its own, so that
# the parts run side by side: each with its own wine server, desktop and
# registry.
set -euo pipefail
set -m

WINE_RUN=$1
EXE=$2
HEADLESS=$3
PARTS=(keys launcher window fullscreen dpi)
if [[ $# -ge 4 ]]; then
  [[ " ${PARTS[*]} " == *" $4 "* ]] || { echo "window_test.sh: no part '$4' (${PARTS[*]})" >&2; exit 2; }
  PARTS=("$4")
fi
PROGRAM=("$WINE_RUN" "$EXE")
# shellcheck source=tests/window_test_support.sh
source "$(dirname "$0")/../window_test_support.sh"
# Started in a teacher's folder whose name has spaces and accents, where
# Ctrl+F5 saves.
SHOTS="$WORK/Profe/Escritorio/Matemáticas 3º"
# A program under wine takes a few seconds to start, and as long to end.
EXIT_LIMIT_MS=20000

# Wine draws the frame of a window itself when no window manager does: the
# client area is at the bottom centre of what X shows.
grab_window() {
  local width height client_width client_height side
  timeout 20 import -window "$WINDOW" "$WORK/frame.png" 2>/dev/null || return 1
  read -r width height < <(identify -format '%w %h\n' "$WORK/frame.png")
  read -r client_width client_height < <(identify -format '%w %h\n' "$2")
  side=$(((width - client_width) / 2))
  ((side >= 0 && height >= client_height + side)) || return 1
  convert "$WORK/frame.png" -crop "${client_width}x${client_height}+${side}+$((height - client_height - side))" \
    +repage "$1"
}

wait_for_screen() {
  expect_screen "$@"
  poll 30000 window_shows_expected || fail "after '$1' the window does not show the headless screen"
}

# The prefix: a copy of the one ./dev booted for the suite and in which no
# program has run (FRACTALES_WINE_BOOTED, build-windows/wine-booted by
# default); booting a new one takes many seconds.
BOOTED=${FRACTALES_WINE_BOOTED:-$(cd "$(dirname "$WINE_RUN")/../.." && pwd)/build-windows/wine-booted}
[[ -f $BOOTED/system.reg ]] || { echo "FAIL: no booted wine prefix in $BOOTED (./dev windows test makes it)" >&2; exit 1; }
export WINEPREFIX=$WORK/wine
cp -a "$BOOTED" "$WINEPREFIX"
end_wine() { wineserver -k 2>/dev/null || true; }
trap 'end_wine; cleanup' EXIT

# Wine's desktop, which a window program starts, outlives the program for a
# moment; a program started meanwhile takes its windows from the one going
# away (and ends on an X error). The next program waits for it to go.
no_desktop_left() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe'); do
    grep -qxF "WINEPREFIX=$WINEPREFIX" < <(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ") && return 1
  done
  return 0
}

# Wine makes and drops windows of its own while a program starts: a search
# that meets one as it goes fails with an X error, and is made again.
visible_window() {
  WINDOW=$(xdotool search --onlyvisible --name '^fractales' 2>/dev/null | sed -n 1p)
  [[ -n $WINDOW ]]
}

find_window() {
  poll 60000 visible_window || fail "no window appeared for: fractales $*"
  # A fullscreen window with no window manager may never say it has the
  # keyboard, though it has it.
  timeout 10 xdotool windowfocus --sync "$WINDOW" 2>/dev/null || timeout 10 xdotool windowfocus "$WINDOW" ||
    fail "cannot give the window the keyboard"
}

start_windows_program() {
  poll 30000 no_desktop_left || fail "wine's desktop of the previous program is still there"
  start_program "$@"
}

# With no window manager to hand it over, a fullscreen window under wine may
# never get the keyboard: it is ended from outside, as is a window in the
# middle of a figure's show (F only ends the program in the gallery).
end_from_outside() {
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=
}

part_keys() {
  step "typed keys give the Linux program's headless screens"
  start_windows_program --speed max --scale 1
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
  cmp "$SHOTS/fractales-0001.png" "$WORK/expected.png" || fail "the screenshot is not the headless screen's PNG"

  step "any key back to the gallery, F ends the program with status 0"
  xdotool key Escape
  wait_for_screen "${typed}{esc}"
  xdotool key F
  expect_exit "F in the gallery" "$EXIT_LIMIT_MS"
}

part_launcher() {
  step "started by a launcher, with no console, Ctrl+F5's saved name shows in the window a moment"
  # As the zip's launchers start it: what it writes reaches no one.
  rm -f "$SHOTS"/*.png
  FRACTALES_NO_CONSOLE=1 start_windows_program --speed max --scale 1
  wait_for_screen ""
  xdotool key ctrl+F5
  window_shows_a_note() { ! window_shows_expected; }
  poll 15000 window_shows_a_note || fail "no note in the window after Ctrl+F5"
  poll 30000 window_shows_expected || fail "the note stays in the window"
  poll 15000 test -f "$SHOTS/fractales-0001.png" || fail "Ctrl+F5 saved nothing"
  cmp "$SHOTS/fractales-0001.png" "$WORK/expected.png" || fail "the saved screen is not the headless screen's PNG"
  [[ ! -s $WORK/out && ! -s $WORK/err ]] || fail "with no console, it wrote: $(cat "$WORK/out" "$WORK/err")"
  xdotool key F
  expect_exit "F in the gallery, started by a launcher" "$EXIT_LIMIT_MS"
}

part_window() {
  step "a new window fills 90% of the desktop at 4:3, 1440x1080, with the screen smoothed"
  start_windows_program --speed max
  expect_screen ""
  expect_filled 1440x1080
  poll 30000 window_near "$WORK/filled.png" ||
    fail "the new window does not show the screen smoothed to 1440x1080: $(window_difference "$WORK/filled.png")"
  echo "   difference from the smoothed screen: $(window_difference "$WORK/filled.png")"
  cp "$WORK/filled.png" "$WORK/filled-gallery.png"
  xdotool key 3
  expect_screen 3
  expect_filled 1440x1080
  far "$WORK/filled.png" "$WORK/filled-gallery.png" || fail "figure 3's show, smoothed, is too like the gallery to tell"
  poll 30000 window_near "$WORK/filled.png" || fail "figure 3's show is not smoothed to 1440x1080"
  end_from_outside

  step "--fit whole: the largest whole factor in 90% of the desktop, 2, sharp"
  start_windows_program --speed max --fit whole
  wait_for_screen "" 2
  xdotool key F
  expect_exit "F in the gallery, at --fit whole" "$EXIT_LIMIT_MS"
}

part_fullscreen() {
  step "fullscreen fills the 1600x1200 desktop with the screen smoothed"
  start_windows_program --speed max --fullscreen
  expect_screen ""
  expect_filled 1600x1200
  poll 30000 root_near "$WORK/filled.png" ||
    fail "fullscreen does not fill 1600x1200 with the screen smoothed: $(root_difference "$WORK/filled.png")"
  root_far "$WORK/centred.png" || fail "fullscreen shows the screen at 1x"
  echo "   difference from the smoothed screen: $(root_difference "$WORK/filled.png")"
  end_from_outside

  step "fullscreen at --fit whole: the screen at 2x, sharp, centred on black"
  start_windows_program --speed max --fit whole --fullscreen
  expect_screen ""
  expect_filled 1600x1200
  poll 30000 root_equals "$WORK/centred.png" || fail "--fit whole in fullscreen is not the screen at 2x centred on black"
  end_from_outside
}

part_dpi() {
  step "at 150% display scaling (144 DPI): a new window of 1440x1080 real pixels, smoothed; --fit whole at 2x, sharp"
  # The system's DPI, which a program reads when it starts. Wine 8 scales no
  # window of a program that is not DPI aware, so here the manifest's part is
  # not seen (zip_test.sh reads the manifest itself): what is held is that the
  # program, told 144 DPI, still sizes and draws its window in real pixels.
  # The prefix is this run's own: a failure leaves no DPI behind.
  restore_dpi() { "$WINE_RUN" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f </dev/null >/dev/null 2>&1 || true; }
  "$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null ||
    fail "cannot set the DPI to 144"
  start_windows_program --speed max
  expect_screen ""
  expect_filled 1440x1080
  poll 30000 window_near "$WORK/filled.png" ||
    fail "at 144 DPI the new window does not show the screen smoothed to 1440x1080: $(window_difference "$WORK/filled.png")"
  xdotool key F
  expect_exit "F in the gallery, at 144 DPI" "$EXIT_LIMIT_MS"
  start_windows_program --speed max --fit whole
  wait_for_screen "" 2
  xdotool key F
  expect_exit "F in the gallery, at --fit whole and 144 DPI" "$EXIT_LIMIT_MS"
  restore_dpi
}

start_xvfb 1600x1200
for part in "${PARTS[@]}"; do "part_$part"; done
echo "window: ${PARTS[*]}: all passed"
