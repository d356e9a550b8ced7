#!/usr/bin/env bash
# The parity table through the Python module: its answers must be the
# command line's, byte for byte.
# Usage: python_parity_test.sh TARNEL_FORMS PYTHON OUT_DIR (PYTHONPATH: the module)
set -uo pipefail
forms=${1:?usage: python_parity_test.sh TARNEL_FORMS PYTHON OUT_DIR}
python=${2:?}
out=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
"$here/cli_face.sh" "$forms" "$here/cases.tsv" "$here/stems.txt" >"$out/expected-python.txt" ||
  { echo "python_parity_test: the command line's answers could not be made"; exit 1; }
if ! "$python" "$here/python_face.py" "$here/cases.tsv" "$here/stems.txt" >"$out/python.txt"; then
  echo "python_parity_test: the Python face failed"
  exit 1
fi
if ! diff -u "$out/expected-python.txt" "$out/python.txt" >"$out/python.diff"; then
  echo "python_parity_test: the Python face differs from the command line:"
  head -n 60 "$out/python.diff"
  exit 1
fi
echo "python_parity_test: $(grep -c '^=== ' "$out/python.txt") cases, Python agrees with the command line"
