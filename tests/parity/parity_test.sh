#!/usr/bin/env bash
# One table of cases through every face: each face's answers must be the
# command line's, byte for byte. The command line's answers are left in
# OUT_DIR/expected.txt, for the tests of faces built elsewhere.
# Usage: parity_test.sh TARNEL_FORMS PARITY_FACES OUT_DIR
set -uo pipefail
forms=${1:?usage: parity_test.sh TARNEL_FORMS PARITY_FACES OUT_DIR}
faces=${2:?}
out=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cases=$here/cases.tsv
stems=$here/stems.txt

"$here/cli_face.sh" "$forms" "$cases" "$stems" >"$out/expected.txt" ||
  { echo "parity_test: the command line's answers could not be made"; exit 1; }
# Every case answered, and no answer empty.
wanted=$(grep -cv -e '^#' -e '^$' "$cases")
[ "$(grep -c '^=== ' "$out/expected.txt")" = "$wanted" ] ||
  { echo "parity_test: the command line answered $(grep -c '^=== ' "$out/expected.txt") of $wanted cases"; exit 1; }
if awk '/^=== / { if (prev ~ /^=== /) bad = 1 } { prev = $0 } END { exit !(bad || prev ~ /^=== /) }' \
  "$out/expected.txt"; then
  echo "parity_test: a case has no answer"
  exit 1
fi

failures=0
for face in c cpp; do
  if ! "$faces" "$face" "$cases" "$stems" >"$out/$face.txt"; then
    echo "parity_test: the $face face failed"
    failures=$((failures + 1))
    continue
  fi
  if ! diff -u "$out/expected.txt" "$out/$face.txt" >"$out/$face.diff"; then
    echo "parity_test: the $face face differs from the command line:"
    head -n 40 "$out/$face.diff"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "parity_test: $wanted cases, the command line, C and C++ agree"
