#!/usr/bin/env bash
# Names every test that CTest skipped in a run that wrote a JUnit report
# (ctest --output-junit), and why: the last line the test printed, where a
# skip says its reason. Prints nothing when none was skipped.
# Usage: scripts/skipped-tests.sh JUNIT_XML LABEL
set -euo pipefail
report=$1
label=$2
[ -f "$report" ] || exit 0
# A skipped test is a testcase with status "notrun"; its output follows in
# <system-out>, XML-escaped.
awk -v label="$label" '
  /<testcase / {
    skipped = ($0 ~ /status="notrun"/)
    match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
    reason = ""; in_out = 0
  }
  /<system-out>/ { in_out = 1; sub(/.*<system-out>/, "") }
  in_out {
    line = $0; done = sub(/<\/system-out>.*/, "", line)
    if (line != "") reason = line
    if (done) in_out = 0
  }
  /<\/testcase>/ && skipped {
    gsub(/&lt;/, "<", reason); gsub(/&gt;/, ">", reason); gsub(/&quot;/, "\"", reason)
    gsub(/&apos;/, "\047", reason); gsub(/&amp;/, "\\&", reason)
    printf "  %s (%s): %s\n", name, label, (reason == "" ? "no reason printed" : reason)
    skipped = 0
  }
' "$report"
