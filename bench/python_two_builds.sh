#!/usr/bin/env bash
# Two builds of the Python module side by side in one run (a shared machine's
# absolute times drift): rounds of bench/python_turns.py with each package in
# turns, alternating which goes first; medians and the ratio new / old.
# Usage: python_two_builds.sh OLD_PACKAGE_DIR NEW_PACKAGE_DIR [STEMS] [ROUNDS]
set -euo pipefail
old=$1 new=$2
stems=${3:-10000}
rounds=${4:-7}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/make_stems.sh" "$stems" >"$work/stems"

round() { PYTHONPATH=$1 /usr/bin/python3 "$here/python_turns.py" "$work/stems" >>"$2"; }
for i in $(seq "$rounds"); do
  if [ $((i % 2)) = 0 ]; then
    round "$old" "$work/old"; round "$new" "$work/new"
  else
    round "$new" "$work/new"; round "$old" "$work/old"
  fi
done

median_of() { cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "two builds of the Python module, $stems stems, medians of $rounds rounds in turns"
awk -v o="$(median_of 1 "$work/old")" -v n="$(median_of 1 "$work/new")" \
  'BEGIN { printf "  %-34s old %8.2f M/s    new %8.2f M/s    new/old %.3f\n", "tarnel.build calls", o / 1e6, n / 1e6, n / o }'
awk -v o="$(median_of 2 "$work/old")" -v n="$(median_of 2 "$work/new")" \
  'BEGIN { printf "  %-34s old %8.1f ms     new %8.1f ms     new/old %.3f\n", "tarnel.expand", o * 1e3, n * 1e3, n / o }'
awk -v o="$(median_of 3 "$work/old")" -v n="$(median_of 3 "$work/new")" \
  'BEGIN { printf "  %-34s old %8.1f ms     new %8.1f ms     new/old %.3f\n", "analyse_many", o * 1e3, n * 1e3, n / o }'
