#!/usr/bin/env bash
# Writes N generated stems (default 2,000) to stdout, one per line: one to
# four syllables of IPA onsets and vowels, some with a coda, some ending in
# "əɣ", a few with a combining mark after the vowel.
set -euo pipefail
stems=${1:-2000}
onsets=$'t|k|p|m|n|s|\u014B|\u0272|\u025F|\u03C7|\u0281|\u0255|\u00E7|l|r|b|g|d'
vowels_list=$'a|e|i|o|u|\u0259|\u00E6|\u0251'
codas=$'|p|t|k|\u0263|s|n'
awk -v n="$stems" -v onset_list="$onsets" -v vowel_list="$vowels_list" -v coda_list="$codas" 'BEGIN {
  no = split(onset_list, onset, "|"); nv = split(vowel_list, vowel, "|"); nc = split(coda_list, coda, "|")
  x = 12345
  for (i = 0; i < n; i++) {
    s = ""
    syllables = i % 4 + 1
    for (j = 0; j < syllables; j++) {
      x = (x * 1103515245 + 12345) % 2147483648; a = int(x / 65536)
      s = s onset[a % no + 1] vowel[int(a / no) % nv + 1]
    }
    if (i % 9 == 0) s = s "\xC9\x99\xC9\xA3"        # əɣ
    else if (i % 13 == 0) s = s "\xCC\x82"          # a combining circumflex
    else s = s coda[(i * 5) % nc + 1]
    print s
  }
}'
