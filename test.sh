#!/usr/bin/env bash
# Builds everything and runs every test through CTest, twice: a normal build
# with g++ (which also makes, installs and removes the Debian package), then
# a clang build under AddressSanitizer and UndefinedBehaviorSanitizer (which
# also builds and runs the fuzzer for FUZZ_SECONDS, 60 by default). Installs
# what is missing first, and starts Xvfb when no display is set.
#
# Both builds run even when a test of the first fails; the last lines name
# every test that failed and every test that was skipped, and why, and the
# exit status is not 0 when any test failed or a build did not compile.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run test web

jobs=$(nproc)
failed=""
skipped=""

# Runs CTest in build tree $1, labelled $2, and collects what failed and
# what was skipped from its JUnit report.
run_tests() {
  local tree=$1 label=$2 status=0
  rm -f "$tree/junit.xml"
  scripts/with-display.sh ctest --test-dir "$tree" --output-on-failure -j "$jobs" \
    --output-junit junit.xml || status=$?
  skipped+=$(scripts/skipped-tests.sh "$tree/junit.xml" "$label")$'\n'
  if [ "$status" -ne 0 ]; then
    local names
    names=$(scripts/failed-tests.sh "$tree/junit.xml" "$label")
    [ -n "$names" ] || names="  (CTest exited with status $status; see above) ($label)"
    failed+="$names"$'\n'
  fi
}

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DTARNEL_TESTS=ON
if cmake --build build/test -j "$jobs"; then
  run_tests build/test "g++ build"
else
  failed+="  the g++ build did not compile"$'\n'
fi

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNEL_TESTS=ON -DTARNEL_SANITIZE=ON \
  -DTARNEL_FUZZ=ON -Dfuzz_seconds="${FUZZ_SECONDS:-60}" -DCMAKE_CXX_COMPILER=clang++
if cmake --build build/sanitize -j "$jobs"; then
  run_tests build/sanitize "sanitizer build"
else
  failed+="  the sanitizer build did not compile"$'\n'
fi

failed=$(printf '%s' "$failed" | sed '/^$/d')
skipped=$(printf '%s' "$skipped" | sed '/^$/d')
if [ -n "$skipped" ]; then
  echo "test.sh: skipped:"
  printf '%s\n' "$skipped"
fi
if [ -n "$failed" ]; then
  echo "test.sh: FAILED:"
  printf '%s\n' "$failed"
  exit 1
fi
if [ -z "$skipped" ]; then
  echo "test.sh: every test passed in both builds, none skipped"
else
  echo "test.sh: every test that ran passed in both builds"
fi
