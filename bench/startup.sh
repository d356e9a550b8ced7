#!/usr/bin/env bash
# Start-up of the window against its floor: exec to mapped window, and peak
# memory, of tarnel and of wish building the same widgets
# (bare_window.tcl), in alternating pairs on one display; medians and ratios.
# Usage: startup.sh TARNEL MAP_TIMER [PAIRS]   (needs a display: run it
# under scripts/with-display.sh)
set -euo pipefail
tarnel=$1
map_timer=$2
pairs=${3:-21}
here=$(dirname "$0")
wish=$(command -v wish8.6 || command -v wish)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of each first, so that both start from a warm page cache.
"$map_timer" "$tarnel" >/dev/null
"$map_timer" "$wish" "$here/bare_window.tcl" >/dev/null
for _ in $(seq "$pairs"); do
  "$map_timer" "$tarnel" >>"$work/tarnel"
  "$map_timer" "$wish" "$here/bare_window.tcl" >>"$work/wish"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
t_ms=$(cut -d' ' -f1 "$work/tarnel" | median)
w_ms=$(cut -d' ' -f1 "$work/wish" | median)
t_kib=$(cut -d' ' -f2 "$work/tarnel" | median)
w_kib=$(cut -d' ' -f2 "$work/wish" | median)
awk -v pairs="$pairs" -v t_ms="$t_ms" -v w_ms="$w_ms" -v t_kib="$t_kib" -v w_kib="$w_kib" 'BEGIN {
  printf "window start-up, medians of %d alternating pairs\n", pairs
  printf "                    exec to mapped   peak memory\n"
  printf "  wish (floor)      %8.1f ms      %8d KiB\n", w_ms, w_kib
  printf "  tarnel            %8.1f ms      %8d KiB\n", t_ms, t_kib
  printf "  ratio             %8.3f         %8.3f     (targets: 1.15 and 1.10)\n", t_ms / w_ms, t_kib / w_kib
}'
