#!/usr/bin/env bash
# Start-up time of a headless run: the median wall time of N runs each of
# `velmora run --headless --frames 0` and `--frames 1`, taken in turns so that both (and
# every program given, to compare two builds) see the same load on the machine.
# Usage: bench/startup.sh [N=41] [program...=build/release/velmora]
set -euo pipefail
runs=${1:-41}
shift || true
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=("$(dirname "$0")/../build/release/velmora")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Wall time of one run in microseconds, on bash's own clock (no process of its own to time).
once() {
  local start end
  start=${EPOCHREALTIME/[.,]/}
  "$1" run --headless --frames "$2" --data-dir "$data" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  end=${EPOCHREALTIME/[.,]/}
  times[$3]+="$((end - start)) "
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f ms", v[int((NR + 1) / 2)] / 1000 }'; }

declare -a times
for p in "${programs[@]}"; do "$p" run --headless --frames 1 --data-dir "$data" >/dev/null 2>&1; done # warm the page cache
for ((i = 0; i < runs; i++)); do
  for ((p = 0; p < ${#programs[@]}; p++)); do
    once "${programs[p]}" 0 $((2 * p))
    once "${programs[p]}" 1 $((2 * p + 1))
  done
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each"
for ((p = 0; p < ${#programs[@]}; p++)); do
  echo "${programs[p]}: --frames 0 $(median <<<"${times[2 * p]}"), --frames 1 $(median <<<"${times[2 * p + 1]}")"
done
