#!/usr/bin/env bash
# The lesson's exports against references made in the same run: the
# animation's size against what gifsicle -O3 makes of it (each figure's show,
# figure 4 to order 6 and enlarged 4 times), and the worksheet's
# and the animation's time against the PNG of the same orders (each the
# median of 7 interleaved runs of the program, start-up included), and the
# worksheet's peak memory beside the PNG's.
#
#   exports_bench.sh FRACTALES
set -euo pipefail
fractales=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median_ms COMMAND...: the median wall time of 7 runs, in milliseconds.
declare -A times
time_once() {
  local name=$1 start end
  shift
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  times[$name]+="$(((end - start) / 1000)) "
}
median_ms() {
  tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

for _ in 1 2 3 4 5 6 7; do
  time_once png "$fractales" render --figure 4 --orders 1-6 --out "$work/f.png"
  time_once pdf "$fractales" render --figure 4 --orders 1-6 --sheet "$work/f.pdf"
  time_once svg "$fractales" render --figure 4 --orders 1-6 --sheet "$work/f.svg"
  time_once gif "$fractales" render --figure 4 --orders 1-5 --animate "$work/f.gif"
  time_once png5 "$fractales" render --figure 4 --orders 1-5 --out "$work/f5.png"
done
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN {printf "%.*f", d, a / b}'; }
echo "exports of figure 4, medians of 7 interleaved runs, start-up included:"
echo "  PNG, orders 1-6:           $(median_ms png) ms, $(stat -c %s "$work/f.png") bytes (the reference)"
# peak_kb COMMAND...: the largest resident memory of one run, in kilobytes.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
for sheet in pdf svg; do
  echo "  worksheet ${sheet^^}, orders 1-6:  $(median_ms $sheet) ms, $(ratio "$(median_ms $sheet)" "$(median_ms png)") x the PNG's time, $(stat -c %s "$work/f.$sheet") bytes, peak memory $(peak_kb "$fractales" render --figure 4 --orders 1-6 --sheet "$work/m.$sheet") KB (the PNG's $(peak_kb "$fractales" render --figure 4 --orders 1-6 --out "$work/m.png") KB)"
done
echo "  animation, orders 1-5:     $(median_ms gif) ms, $(ratio "$(median_ms gif)" "$(median_ms png5)") x the PNG of orders 1-5 ($(median_ms png5) ms)"
# animation NAME ARGUMENTS...: its size against what gifsicle -O3 makes of it.
animation() {
  local name=$1
  shift
  "$fractales" render "$@" --animate "$work/a.gif"
  gifsicle -O3 "$work/a.gif" -o "$work/o.gif"
  printf '  animation, %-22s %7d bytes, %s x gifsicle -O3 of it (%d bytes)\n' "$name:" "$(stat -c %s "$work/a.gif")" \
    "$(ratio "$(stat -c %s "$work/a.gif")" "$(stat -c %s "$work/o.gif")" 3)" "$(stat -c %s "$work/o.gif")"
}
for figure in 1 2 3 4 5 6; do
  animation "figure $figure (the show's)" --figure $figure
done
animation "figure 4, orders 1-6" --figure 4 --orders 1-6
animation "figure 4, zoom 4" --figure 4 --orders 1-5 --zoom 4
