#!/usr/bin/env bash
# Two builds of tarnel-forms side by side in one run (a shared machine's
# absolute times drift): batch, expansion, analysis and text glossing on the
# same generated input, medians of paired runs and the ratio new / old.
# Usage: two_builds.sh OLD_TARNEL_FORMS NEW_TARNEL_FORMS [ROWS] [PAIRS]
set -euo pipefail
export old=$1 new=$2
rows=${3:-300000}
pairs=${4:-7}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_rows.sh" "$rows" >"$work/rows.tsv"
"$here/make_stems.sh" $((rows / 30)) >"$work/stems"
# Forms to analyse: the expansion's forms, one a line.
"$new" --expand <"$work/stems" >"$work/expanded"
cut -f 5 "$work/expanded" | awk -v n=$((rows / 3)) 'NR <= n' >"$work/forms"
rm "$work/expanded"
# Running text: the forms, eight to a line, some capitalised.
awk '{ printf "%s%s", (NR % 8 == 1 ? toupper(substr($0, 1, 1)) substr($0, 2) : $0), (NR % 8 ? " " : ".\n") }' \
  "$work/forms" >"$work/text"
cat "$work"/* >/dev/null

compare() {
  local name=$1 command=$2
  : >"$work/old.ns"
  : >"$work/new.ns"
  paired "$pairs" "$work/old.ns" "$work/new.ns" "forms=\$old; $command" "forms=\$new; $command"
  awk -v name="$name" -v o="$(median <"$work/old.ns")" -v n="$(median <"$work/new.ns")" \
    'BEGIN { printf "  %-28s old %8.1f ms   new %8.1f ms   new/old %.3f\n", name, o / 1e6, n / 1e6, n / o }'
}

echo "two builds, $rows batch rows, medians of $pairs paired runs"
compare "--batch" '"$forms" --batch <"$work/rows.tsv" >/dev/null 2>&1 || true'
compare "--expand" '"$forms" --expand <"$work/stems" >/dev/null'
compare "--expand --segment" '"$forms" --expand --segment <"$work/stems" >/dev/null'
compare "--analyse --tsv" '"$forms" --analyse --tsv <"$work/forms" >/dev/null'
compare "--analyse --tsv --stems" '"$forms" --analyse --tsv --stems "$work/stems" <"$work/forms" >/dev/null || true'
compare "--analyse --text" '"$forms" --analyse --text --stems "$work/stems" <"$work/text" >/dev/null || true'
