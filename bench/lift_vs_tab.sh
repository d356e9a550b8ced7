#!/usr/bin/env bash
# A LIFT lexicon against the TAB list of the same stems and meanings: the
# time and peak memory of `tarnel-forms --analyse --stems FILE` reading
# each (and analysing one form), best of five runs, for 100,000 entries
# (or N). Each LIFT entry is laid out as FLEx writes one: an id and guid,
# the lexical unit, a sense with its category, two glosses and a
# definition. Prints figures; checks nothing but that both lists give the
# same readings.
# With PAGE, the same two files opened in the browser page
# (bench/web/lift_vs_tab.mjs).
# Usage: bench/lift_vs_tab.sh TARNEL_FORMS [N [PAGE]]
set -euo pipefail
forms=$(readlink -f "$1")
entries=${2:-100000}
page=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The generated stems repeat: more are made, and the first N distinct kept.
"$here/make_stems.sh" $((entries * 3 / 2)) | awk -v n="$entries" '!seen[$0]++ && ++kept <= n' >"$work/stems"
awk '{ printf "%s\tmeaning %d; gloss %d\n", $0, NR, NR }' "$work/stems" >"$work/list.txt"
awk 'BEGIN { print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"; print "<lift version=\"0.13\" producer=\"bench\">" }
{
  printf "  <entry id=\"%s_%d\" guid=\"00000000-0000-4000-8000-%012d\" dateCreated=\"2024-01-01T00:00:00Z\">\n", $0, NR, NR
  printf "    <lexical-unit>\n      <form lang=\"tnl\"><text>%s</text></form>\n    </lexical-unit>\n", $0
  printf "    <sense id=\"s%d\">\n      <grammatical-info value=\"Verb\"/>\n", NR
  printf "      <gloss lang=\"en\"><text>meaning %d</text></gloss>\n      <gloss lang=\"en\"><text>gloss %d</text></gloss>\n", NR, NR
  printf "      <definition><form lang=\"en\"><text>the meaning of entry %d</text></form></definition>\n    </sense>\n  </entry>\n", NR
}
END { print "</lift>" }' "$work/stems" >"$work/lexicon.lift"
count=$(wc -l <"$work/stems")
printf 'entries: %d distinct stems; TAB list %d bytes, LIFT %d bytes\n' "$count" \
  "$(wc -c <"$work/list.txt")" "$(wc -c <"$work/lexicon.lift")"
form=$(head -n 1 "$work/stems")
"$forms" --analyse --tsv --stems "$work/list.txt" "$form" >"$work/tab.out"
"$forms" --analyse --tsv --stems "$work/lexicon.lift" --language tnl "$form" >"$work/lift.out"
cmp -s "$work/tab.out" "$work/lift.out" || { echo "the two lists give different readings"; exit 1; }
best() {  # ARGS...: the best of five runs, "seconds KiB"
  local best_s=999999 kib=0
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%e %M' -o "$work/t" "$forms" --analyse --tsv "$@" "$form" >/dev/null
    read -r s k <"$work/t"
    if awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then best_s=$s kib=$k; fi
  done
  echo "$best_s $kib"
}
read -r tab_s tab_kib < <(best --stems "$work/list.txt")
read -r lift_s lift_kib < <(best --stems "$work/lexicon.lift" --language tnl)
printf '  %-10s %10s %12s\n' "list" "seconds" "peak KiB"
printf '  %-10s %10s %12s\n' "TAB" "$tab_s" "$tab_kib" "LIFT" "$lift_s" "$lift_kib"
awk -v a="$lift_s" -v b="$tab_s" 'BEGIN { if (b > 0) printf "  LIFT / TAB time: %.2f\n", a / b }'
if [ -n "$page" ]; then
  if ! cmp -s "$here/web/package-lock.json" "$here/web/node_modules/.tarnel-lock"; then
    (cd "$here/web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/web/package-lock.json" "$here/web/node_modules/.tarnel-lock"
  fi
  echo "the page ($page):"
  node "$here/web/lift_vs_tab.mjs" "$(readlink -f "$page")" "$work/list.txt" "$work/lexicon.lift"
fi
