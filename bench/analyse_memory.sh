#!/usr/bin/env bash
# Peak memory (/usr/bin/time %M) of tarnel-forms --analyse at the 1 MiB line
# limit, in every option mix (person, --tsv, --segment, --text and each
# --format, against no list, a small list with meanings, and a list whose
# one stem and meaning fill a line), beside the same list on empty input
# (the list's own memory); lines without words (dots, backslashes, numbers)
# and a translation of LaTeX specials among the inputs; then one 3-byte form against 1,000,000 stems: output, time, time
# to the first byte and peak memory.
# Usage: analyse_memory.sh TARNEL_FORMS
set -euo pipefail
forms=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
limit = 1 << 20
def line(name, text):
    data = text.encode()
    assert len(data) <= limit, name
    open(f"{work}/{name}", "wb").write(data + b"\n")
rhyme = "\u0251\u014B"  # ɑŋ
line("form", "nu" + "t" * (limit - 2 - len(rhyme.encode())) + rhyme)
line("words", ("ta " * (limit // 3))[: limit - 1])
line("marks", "a" + "\u0302" * ((limit - 1) // 2))
line("capitals", ("NUT" + rhyme + " ") * (limit // 9))
line("long_stem_form", "nu" + "t" * (limit // 2) + rhyme)
line("dots", "." * (limit - 1))
line("backslashes", "\\" * (limit - 1))
line("numbers", ("1 " * (limit // 2))[: limit - 1])
line("specials", ("ta\t" + "\\{}" * (limit // 3))[: limit - 1])
open(f"{work}/small.list", "w").write("ta\tsee\ntap\thit\nk\u0259\u0263\tgo out\n")
open(f"{work}/long.list", "w").write("t" * (limit // 2) + "a\t" + "m " * (limit // 4 - 8) + "\n")
PYTHON
: >"$work/empty"

peak() {  # peak KiB of tarnel-forms ARGS < INPUT, output discarded
  local input=$1
  shift
  /usr/bin/time -f %M -o "$work/kib" "$forms" "$@" <"$input" >/dev/null 2>&1 || true
  tail -n 1 "$work/kib"
}

inputs="form words marks capitals long_stem_form dots backslashes numbers specials"
printf '%-52s' "peak KiB, 1 MiB lines:"
for input in $inputs; do printf ' %14s' "$input"; done
printf ' %14s\n' "list alone"
worst=0
for list in none small long; do
  for mix in "" "--tsv" "--tsv --segment" "--text" "--text --tsv" "--text --tsv --segment" \
    "--text --width 1000" "--text --translations" "--text --translations --tsv" \
    "--text --translations --format gb4e" "--text --translations --format expex" \
    "--text --translations --format toolbox" "--text --translations --format conllu" \
    "--text --format flextext" "--text --translations --format flextext"; do
    args=(--analyse)
    # shellcheck disable=SC2206
    args+=($mix)
    [ "$list" = none ] || args+=(--stems "$work/$list.list")
    printf '%-52s' "${args[*]/$work\//}"
    for input in $inputs; do
      kib=$(peak "$work/$input" "${args[@]}")
      [ "$kib" -gt "$worst" ] && worst=$kib
      printf ' %14s' "$kib"
    done
    printf ' %14s\n' "$(peak "$work/empty" "${args[@]}")"
  done
done
echo "worst: $worst KiB (target: 16384 KiB plus the list's own)"

echo
seq 1 1000000 | sed 's/^/ta/' >"$work/million.list"
echo "one form, tan, against 1,000,000 stems (ta1, ta2, ...):"
printf '  %-40s %12s %10s %10s %14s\n' "options" "peak KiB" "seconds" "1st byte" "bytes out"
for mix in "--tsv" "" "--tsv --segment" "--text" "--text --tsv --segment" "EMPTY"; do
  args=(--analyse --stems "$work/million.list")
  input=$work/one
  echo tan >"$input"
  if [ "$mix" = EMPTY ]; then
    input=$work/empty
    mix="(the list alone, empty input)"
  else
    # shellcheck disable=SC2206
    args+=($mix)
  fi
  /usr/bin/time -f '%M %e' -o "$work/stat" "$forms" "${args[@]}" <"$input" 2>/dev/null |
    wc -c >"$work/bytes" || true
  first=$(/usr/bin/python3 -c '
import subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "rb") as stdin:
    child = subprocess.Popen(sys.argv[2:], stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    got = child.stdout.read(1)
    took = time.monotonic() - start
    child.stdout.close()
    child.kill()
    child.wait()
print(f"{took:.2f}" if got else "-")' "$input" "$forms" "${args[@]}")
  read -r kib seconds <"$work/stat"
  printf '  %-40s %12s %10s %10s %14s\n' "${mix:-(for a person)}" "$kib" "$seconds" "$first" "$(cat "$work/bytes")"
done
