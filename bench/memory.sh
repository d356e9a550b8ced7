#!/usr/bin/env bash
# Peak memory (maximum resident set, from /usr/bin/time) of tarnel-forms in
# every mode at its largest input: a 1 MiB line (the line limit) on stdin,
# and the longest argument Linux allows (128 KiB) on the command line. The
# bound each mode promises in its manual page is 16 MiB.
# Usage: memory.sh TARNEL_FORMS
set -euo pipefail
forms=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

limit=1048576
# A stem of repeated "ta" has a vowel, so every pairing gives a form.
stem_of() { head -c "$1" < <(yes ta | tr -d '\n'); }
stem_of $((limit - 6)) >"$work/stem_line"
printf '\t1\t8\t3\n' >>"$work/stem_line"                                # one batch row of 1 MiB
{ stem_of "$limit"; echo; } >"$work/stem"                               # one stem of 1 MiB
{ stem_of $((limit - 2)); printf 'ŋ\n'; } >"$work/form"                 # one form of 1 MiB
arg=$(stem_of 131000)                                                     # under MAX_ARG_STRLEN

measure() {  # NAME COMMAND...: stdin already set by the caller
  local name=$1
  shift
  /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null 2>&1 || true
  printf '| %-44s | %8s KiB |\n' "$name" "$(tail -n 1 "$work/kib")"
}

echo "| Mode and input | Peak RSS |"
echo "|---|---|"
measure "one form, 128 KiB stem" "$forms" "$arg" 1 8 3
measure "one form --segment, 128 KiB stem" "$forms" --segment "$arg" 1 8 3
measure "--paradigm, 128 KiB stem" "$forms" --paradigm "$arg"
measure "--paradigm --segment, 128 KiB stem" "$forms" --paradigm "$arg" --segment
measure "--paradigm --tsv, 128 KiB stem" "$forms" --paradigm "$arg" --tsv
measure "--paradigm --tsv --segment, 128 KiB stem" "$forms" --paradigm "$arg" --tsv --segment
measure "--paradigm --width 80 --segment, 128 KiB" "$forms" --paradigm "$arg" --width 80 --segment
measure "--batch, one 1 MiB row" "$forms" --batch <"$work/stem_line"
measure "--batch --segment, one 1 MiB row" "$forms" --batch --segment <"$work/stem_line"
measure "--expand, 1 MiB stem" "$forms" --expand <"$work/stem"
measure "--expand --prefix 3, 1 MiB stem" "$forms" --expand --prefix 3 <"$work/stem"
measure "--expand --segment, 1 MiB stem" "$forms" --expand --segment <"$work/stem"
measure "--analyse, 1 MiB form" "$forms" --analyse <"$work/form"
measure "--analyse --tsv --segment, 1 MiB form" "$forms" --analyse --tsv --segment <"$work/form"
measure "--analyse --tsv, 128 KiB form (argument)" "$forms" --analyse --tsv "${arg}ŋ"
measure "--batch, /dev/zero for 3 s" timeout 3 "$forms" --batch </dev/zero
