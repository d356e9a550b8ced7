#!/usr/bin/env bash
# Builds everything and runs every test through CTest, twice: a normal build
# with g++ (which also makes, installs and removes the Debian package), then
# a clang build under AddressSanitizer and UndefinedBehaviorSanitizer (which
# also builds and runs the fuzzer for FUZZ_SECONDS, 60 by default). Installs
# what is missing first, and starts Xvfb when no display is set.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run test web

jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DTARNEL_TESTS=ON
cmake --build build/test -j "$jobs"
scripts/with-display.sh ctest --test-dir build/test --output-on-failure -j "$jobs" \
  --output-junit junit.xml
skipped_first=$(scripts/skipped-tests.sh build/test/junit.xml "g++ build")

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNEL_TESTS=ON -DTARNEL_SANITIZE=ON \
  -DTARNEL_FUZZ=ON -Dfuzz_seconds="${FUZZ_SECONDS:-60}" -DCMAKE_CXX_COMPILER=clang++
cmake --build build/sanitize -j "$jobs"
scripts/with-display.sh ctest --test-dir build/sanitize --output-on-failure -j "$jobs" \
  --output-junit junit.xml
skipped_second=$(scripts/skipped-tests.sh build/sanitize/junit.xml "sanitizer build")
skipped=$(printf '%s\n%s\n' "$skipped_first" "$skipped_second" | sed '/^$/d')

if [ -z "$skipped" ]; then
  echo "test.sh: every test passed in both builds, none skipped"
else
  echo "test.sh: every test that ran passed in both builds; skipped:"
  printf '%s\n' "$skipped"
fi
