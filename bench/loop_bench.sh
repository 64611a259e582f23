#!/usr/bin/env bash
# The steady drawing loop against its limit, in the same run: one order asked
# for N times over in the order browser (each key that ends its pause asks
# for it again), less the run that does not ask, so that start-up, the show
# and the gallery cancel out; against the bare loop of the same arithmetic and
# line rule (limit.c: `limit table N FIGURE ORDER`).
#
# Each run is measured in processor time (user and system, the kernel's
# accounting of the process), and in user cycles too where the processor's
# counters can be read (`perf stat -e cycles:u`; a virtual machine often has
# none). The three runs of a round follow each other, their order turned
# round from one round to the next, so that a change in the machine's load
# falls on all three alike; each round gives its own ratio, and the median of
# the rounds is reported with its quartiles and extremes, next to the ratio
# of each run's best round (the machine's other load only ever adds time).
#
#   loop_bench.sh FRACTALES LIMIT [N [ROUNDS]]   (N drawings of figure 4, 8 N of figure 2)
set -euo pipefail
fractales=$1 limit=$2 base=${3:-300} rounds=${4:-15}

# Whether perf can count this process's user cycles here.
cycles_counted() {
  command -v perf >/dev/null 2>&1 || return 1
  perf stat -x, -e cycles:u true 2>&1 >/dev/null | grep -q '^[0-9]'
}
counter=cpu
if cycles_counted; then counter=cycles; fi

# The processor time of a command in microseconds, or its user cycles.
measure() {
  if [ "$counter" = cycles ]; then
    perf stat -x, -e cycles:u "$@" 2>&1 >/dev/null | awk -F, '$3 ~ /^cycles/ { print $1 }'
    return
  fi
  local TIMEFORMAT='%3U %3S' times
  times=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{printf "%d\n", ($1 + $2) * 1000000}' <<<"$times"
}

load() { cut -d' ' -f1 /proc/loadavg; }

# Reads lines "with without bare" and prints the ratios' summary.
summarise() {
  awk -v n="$n" -v unit="$1" '
    { with[NR] = $1; without[NR] = $2; bare[NR] = $3
      ratio[NR] = $3 / ($1 - $2)
      if (NR == 1 || $1 < bw) bw = $1
      if (NR == 1 || $2 < bo) bo = $2
      if (NR == 1 || $3 < bb) bb = $3 }
    END {
      m = NR
      for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (ratio[j] < ratio[i]) { t = ratio[i]; ratio[i] = ratio[j]; ratio[j] = t }
      lo = ratio[1]; hi = ratio[m]
      q1 = ratio[int((m - 1) / 4) + 1]; med = ratio[int((m - 1) / 2) + 1]; q3 = ratio[int(3 * (m - 1) / 4) + 1]
      scale = unit == "cycles" ? 1e6 : 1000
      printf "  the program %.3f %s a drawing, the bare loop %.3f (best rounds): %.2f of the limit\n",
        (bw - bo) / n / scale, unit == "cycles" ? "M cycles" : "ms", bb / n / scale, bb / (bw - bo)
      printf "  per round (%d): median %.2f, quartiles %.2f to %.2f, all %.2f to %.2f\n", m, med, q1, q3, lo, hi }'
}

# figure, order, the keys from the gallery to the order browser, and how many
# times N drawings: an order of fewer segments is drawn more often, so that
# the difference of two runs stays well above the clock's resolution.
while read -r figure order show times; do
  n=$((base * times))
  asks=$(printf "%${n}s" '' | tr ' ' "$order")
  with=("$fractales" --headless --keys "$figure$show${asks}xF")
  without=("$fractales" --headless --keys "$figure${show}xF")
  bare=("$limit" table "$n" "$figure" "$order")
  before=$(load)
  results=$(for ((round = 0; round < rounds; ++round)); do
    case $((round % 3)) in
      0) w=$(measure "${with[@]}"); o=$(measure "${without[@]}"); b=$(measure "${bare[@]}") ;;
      1) o=$(measure "${without[@]}"); b=$(measure "${bare[@]}"); w=$(measure "${with[@]}") ;;
      2) b=$(measure "${bare[@]}"); w=$(measure "${with[@]}"); o=$(measure "${without[@]}") ;;
    esac
    echo "$w $o $b"
  done)
  printf 'figure %s order %s, %d drawings a run, %s, load average %s to %s:\n' \
    "$figure" "$order" "$n" "$([ "$counter" = cycles ] && echo 'user cycles' || echo 'processor time')" "$before" "$(load)"
  summarise "$counter" <<<"$results"
done <<'EOF2'
4 6 xxxxx 1
2 7 pppppp 8
EOF2
