#!/usr/bin/env bash
# Installs the packages the programs need (only those missing) and builds
# both programs in build/run, on every core. The install commands of the
# README use the same tree, so nothing is built twice.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/run -j "$(nproc)"
echo "build.sh: built $PWD/build/run/bin/tarnel and $PWD/build/run/bin/tarnel-forms"
echo "build.sh: to use them by name: export PATH=\"$PWD/build/run/bin:\$PATH\""
