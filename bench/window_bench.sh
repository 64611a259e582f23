#!/usr/bin/env bash
# The window's pace and idleness, measured under Xvfb (not a test: timings).
#
#   bench/window_bench.sh [FRACTALES]     (default: build-bench/fractales)
#
# 1. CPU used over 10 s while the program waits at the gallery.
# 2. --speed 5000, figure 4 at order 6 (100,842 segments): the time of a run
#    that draws it in the order browser, less the time of the same run that
#    does not, so start-up, the show and the gallery cancel out.
# 3. --speed max in the window against --headless, for that same drawing
#    asked for 20 times over in the browser (the key that ends each pause asks
#    for the next), less the same run without it: best of 5 runs each.
# FAST_ONLY=1 skips 1 and 2, which take 35 s.
set -euo pipefail
cd "$(dirname "$0")/.."
FRACTALES=$(realpath "${1:-build-bench/fractales}")
WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
until grep -q '^[0-9]' "$WORK/display" 2>/dev/null; do sleep 0.05; done
export DISPLAY=":$(head -1 "$WORK/display")"

# Figure 4: five pauses in the show, then the browser; F ends in the gallery.
WITH_ORDER_6=4xxxxx6xF
WITHOUT_ORDER_6=4xxxxxxF
ORDER_6_AT_5000=20.1684  # seconds: 100,842 segments
ORDER_6_TWENTY_TIMES=4xxxxx66666666666666666666xF

now_ns() { date +%s%N; }
# Nanoseconds on a processor, all threads of the process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
sleeping() { [[ $(cut -d' ' -f3 "/proc/$1/stat") == S ]]; }

# time_run KEYS COMMAND...: wall seconds of a whole run.
time_run() {
  local keys=$1 start
  shift
  start=$(now_ns)
  "$@" --keys "$keys" >/dev/null
  awk -v ns=$(($(now_ns) - start)) 'BEGIN { printf "%.4f", ns / 1e9 }'
}

best_of_5() {
  local best='' t
  for _ in 1 2 3 4 5; do
    t=$(time_run "$@")
    if [[ -z $best ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

idle_at_gallery() {
  local pid before after start end
  "$FRACTALES" --speed max --scale 1 &
  pid=$!
  xdotool search --sync --all --onlyvisible --pid "$pid" --name '^fractales' >/dev/null
  until sleeping "$pid"; do sleep 0.05; done
  sleep 1
  before=$(cpu_ns "$pid")
  start=$(now_ns)
  sleep 10
  after=$(cpu_ns "$pid")
  end=$(now_ns)
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v cpu=$((after - before)) -v ns=$((end - start)) \
    'BEGIN { printf "   %.3f%% of one core over %.1f s (%.2f ms on a processor)\n", 100 * cpu / ns, ns / 1e9, cpu / 1e6 }'
}

paced_order_6() {
  local with without
  with=$(time_run "$WITH_ORDER_6" "$FRACTALES" --speed 5000 --scale 1)
  without=$(time_run "$WITHOUT_ORDER_6" "$FRACTALES" --speed 5000 --scale 1)
  awk -v a="$with" -v b="$without" -v due="$ORDER_6_AT_5000" \
    'BEGIN { d = a - b; printf "   runs %.3f s and %.3f s: order 6 took %.3f s, %+.2f%% off %.3f s\n", a, b, d, 100 * (d - due) / due, due }'
}

unpaced_against_headless() {
  local window window0 headless headless0
  window=$(best_of_5 "$ORDER_6_TWENTY_TIMES" "$FRACTALES" --speed max --scale 1)
  window0=$(best_of_5 "$WITHOUT_ORDER_6" "$FRACTALES" --speed max --scale 1)
  headless=$(best_of_5 "$ORDER_6_TWENTY_TIMES" "$FRACTALES" --headless)
  headless0=$(best_of_5 "$WITHOUT_ORDER_6" "$FRACTALES" --headless)
  awk -v w="$window" -v w0="$window0" -v h="$headless" -v h0="$headless0" 'BEGIN {
    printf "   whole runs: window %.1f ms, headless %.1f ms (opening and closing the window included)\n", 1000 * w, 1000 * h
    printf "   order 6, each of 20 times: window %.2f ms, headless %.2f ms: %.2f times\n", 50 * (w - w0), 50 * (h - h0), (w - w0) / (h - h0)
  }'
}

if [[ -z ${FAST_ONLY:-} ]]; then
  echo "1. waiting at the gallery"
  idle_at_gallery
  echo "2. --speed 5000, figure 4 order 6"
  paced_order_6
fi
echo "3. --speed max in the window against --headless, figure 4 order 6"
unpaced_against_headless
