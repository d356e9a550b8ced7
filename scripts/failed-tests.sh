#!/usr/bin/env bash
# Names every test that failed in a run that wrote a JUnit report
# (ctest --output-junit), one per line. Prints nothing when none failed.
# Usage: scripts/failed-tests.sh JUNIT_XML LABEL
set -euo pipefail
report=$1
label=$2
[ -f "$report" ] || exit 0
awk -v label="$label" '
  /<testcase / && /status="fail"/ {
    match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
    printf "  %s (%s)\n", name, label
  }
' "$report"
