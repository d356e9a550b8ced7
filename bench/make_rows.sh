#!/usr/bin/env bash
# Writes N batch rows (default 1,000,000) to stdout: mostly menu values, with
# every 40th row a typed oddity (a precomposed letter, Tcl punctuation, a
# CRLF end, a non-BMP letter, a blank line, a two-field row). KIND "clean"
# leaves the oddities out; "quarter-bad" also gives every 4th row a bad
# field (a precomposed agent, an unknown prefix, a number out of range).
# Usage: make_rows.sh [N] [mixed|clean|quarter-bad]
set -euo pipefail
rows=${1:-1000000}
kind=${2:-mixed}
# Spelled as code points: the circumflex is the combining U+0302.
forms=$'\u014Bo\u0302|\u014Bg\u0259\u0302ne|\u014Bgi\u0302|g\u0259\u0272\u025Fi\u0302|nu\u0302|ne\u0302ne|ne\u0302\u0272\u025Fi|c\u0259\u0302|\u00E6t\u0259\u0302|c\u0259\u0302ne|c\u0259\u0302\u025Fi|\u00E6t\u0259\u0302ne|\u00E6t\u0259\u0302\u025Fi'
prefixes=$'|\u00E6|n\u00E6|k\u0259|n\u0259|v\u0259|l\u00E6|r\u0259'
stems=$'ta|k\u0259\u0263|tap|me|pi|s\u0259|pst|\u014Bgotal\u0251|\u03C7\u0281a\u026C|\u0255i\u00E7|t\u0251|b\u0259\u0263'
odd=$'\u014B\u00F4|[exit]a|$x{e}|\U0001D51Eta\r|c\u0259|'
awk -v rows="$rows" -v kind="$kind" -v form_list="$forms" -v prefix_list="$prefixes" -v stem_list="$stems" -v odd_list="$odd" 'BEGIN {
  split(form_list, forms, "|")
  split(prefix_list, prefixes, "|")
  split(stem_list, stems, "|")
  split(odd_list, odd, "|")
  for (i = 0; i < rows; i++) {
    if (kind == "quarter-bad" && i % 4 == 1) {
      k = int(i / 4) % 3
      if (k == 0) printf "%s\t%s\t%s\n", stems[(i * 5) % 12 + 1], odd[1], forms[(i * 11 + 3) % 13 + 1]
      else if (k == 1) printf "%s\t%s\t%s\tnae\n", stems[(i * 5) % 12 + 1], forms[(i * 7) % 13 + 1], forms[9]
      else printf "%s\t14\t%s\n", stems[(i * 5) % 12 + 1], forms[9]
      continue
    }
    if (kind != "clean" && i % 40 == 39) {
      k = int(i / 40) % 6
      if (k == 5) { print "only\ttwo"; continue }
      if (k == 0) { printf "ta\t%s\t%s\n", odd[1], forms[8]; continue }
      printf "%s\t%s\t%s\n", odd[k + 1], forms[1], forms[9]
      continue
    }
    a = forms[(i * 7) % 13 + 1]; p = forms[(i * 11 + 3) % 13 + 1]
    s = stems[(i * 5) % 12 + 1]
    if (i % 3 == 0) printf "%s\t%s\t%s\n", s, a, p
    else printf "%s\t%s\t%s\t%s\n", s, a, p, prefixes[(i * 3) % 8 + 1]
  }
}'
