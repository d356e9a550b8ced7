#!/usr/bin/env bash
# --analyse --text --translations in every --format stays under the 16 MiB
# its manual page promises at the 1 MiB line limit: a line of short words,
# a line of capitalised words (each also read in lower case), a line that
# is one word of 1 MiB (its readings, stem set and gloss each nearly as
# long), a line of a few words with a translation of nearly 1 MiB (TSV
# repeats it on every row: a few words keep the output small), lines with
# no word at all (dots, backslashes, numbers: a token each), and a
# translation of LaTeX specials (their escapes many times their bytes);
# with no stem list and with a short one. Peak resident memory as /usr/bin/time gives it; a
# sanitized build is left out, its shadow memory inflating it.
# Usage: formats_memory_test.sh TARNEL_FORMS [--no-memory-bounds]
set -uo pipefail
forms=$(readlink -f "$1")
if [ "${2:-}" = --no-memory-bounds ]; then
  echo "formats_memory skipped: sanitizers inflate peak memory"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
bound_kib=$((16 * 1024))
limit=1048576

# A text of `count` bytes made of `unit` repeated, cut at the limit.
repeat() {  # UNIT BYTES
  local unit=$1 bytes=$2
  yes "$unit" | tr -d '\n' | head -c "$bytes"
}
{ repeat 'ta ' $((limit - 1)); echo; } >"$work/words"
{ repeat 'NUTɑŋ ' $((limit - 8)); echo; } >"$work/capitals"
{ printf 'nu'; repeat t $((limit - 6)); printf 'ɑŋ\n'; } >"$work/form"
{ repeat 'kun, ' 100; printf '\t'; repeat x $((limit - 101)); echo; } >"$work/translated"
{ repeat . $((limit - 1)); echo; } >"$work/dots"
{ repeat '\' $((limit - 1)); echo; } >"$work/backslashes"
{ repeat '1 ' $((limit - 1)); echo; } >"$work/numbers"
{ printf 'ta\t'; repeat '\{}' $((limit - 4)); echo; } >"$work/specials"
printf 'ta\tsee\ntap\thit\nkəɣ\tgo out\n' >"$work/small.list"
inputs="words capitals form translated dots backslashes numbers specials"
for input in $inputs; do
  bytes=$(($(wc -c <"$work/$input") - 1))
  [ "$bytes" -le "$limit" ] || { echo "FAIL the $input line is $bytes bytes, over the limit"; exit 1; }
done

worst=0
for format in interlinear tsv gb4e expex toolbox conllu flextext; do
  for list in none small; do
    args=(--analyse --text --translations --format "$format")
    [ "$list" = none ] || args+=(--stems "$work/small.list")
    for input in $inputs; do
      /usr/bin/time -f %M -o "$work/kib" "$forms" "${args[@]}" <"$work/$input" >/dev/null 2>&1
      status=$?
      kib=$(tail -n 1 "$work/kib")
      name="--format $format, list $list, $input"
      # The line was read and written (1: some word has no reading).
      if [ "$status" -gt 1 ]; then
        echo "FAIL $name: status $status"
        failures=$((failures + 1))
      fi
      if [ "$kib" -gt "$bound_kib" ]; then
        echo "FAIL $name: peak ${kib} KiB over ${bound_kib} KiB"
        failures=$((failures + 1))
      fi
      [ "$kib" -gt "$worst" ] && worst=$kib
    done
  done
done
echo "formats_memory: worst peak ${worst} KiB (bound ${bound_kib} KiB)"
[ "$failures" = 0 ] || exit 1
