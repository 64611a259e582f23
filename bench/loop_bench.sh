#!/usr/bin/env bash
# The steady drawing loop against its limit, in the same run: one order asked
# for N times over in the order browser (each key that ends its pause asks
# for it again), less the run that does not ask, so that start-up, the show
# and the gallery cancel out; against the bare loop of the same arithmetic and
# line rule (limit.c: `limit table N FIGURE ORDER`). Each run's processor
# time (user and system, from the kernel's accounting), the best of 7
# interleaved runs of each: the work is the same every time, the machine's
# other load only ever adds to it, and wall time on a shared machine adds
# the other processes' turns too.
#
#   loop_bench.sh FRACTALES LIMIT [N]
set -euo pipefail
fractales=$1 limit=$2 n=${3:-500}

# The processor time of a command, in microseconds.
cpu_us() {
  local TIMEFORMAT='%3U %3S' times
  times=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{printf "%d", ($1 + $2) * 1000000}' <<<"$times"
}
best() { tr ' ' '\n' | grep . | sort -n | head -n 1; }

# figure, order, the keys from the gallery to the order browser
while read -r figure order show; do
  asks=$(printf "%${n}s" '' | tr ' ' "$order")
  with='' without='' bare=''
  for _ in 1 2 3 4 5 6 7; do
    with+="$(cpu_us "$fractales" --headless --keys "$figure$show${asks}xF") "
    without+="$(cpu_us "$fractales" --headless --keys "$figure${show}xF") "
    bare+="$(cpu_us "$limit" table "$n" "$figure" "$order") "
  done
  program=$(( $(best <<<"$with") - $(best <<<"$without") ))
  limit_us=$(best <<<"$bare")
  awk -v f="$figure" -v o="$order" -v n="$n" -v p="$program" -v l="$limit_us" 'BEGIN {
    printf "figure %s order %s, %d times: the program %.3f ms a drawing, the bare loop %.3f ms: %.2f of the limit\n",
      f, o, n, p / n / 1000, l / n / 1000, l / p }'
done <<'EOF2'
4 6 xxxxx
2 7 pppppp
EOF2
