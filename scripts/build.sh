#!/usr/bin/env bash
# Installs the packages the programs need (only those missing) and builds
# both programs in build/run, on every core. The install commands of the
# README use the same tree, so nothing is built twice.
#
# The optional faces (the Python module, the browser page) are built when
# their packages are there the first time the tree is configured, and that
# choice stays: packages installed later, as ./test.sh installs pybind11 and
# emscripten for its own trees, would otherwise switch them on here and
# make the next run build for minutes. scripts/package.sh switches them on;
# `cmake build/run -DTARNEL_PYTHON=ON -DTARNEL_WEB=ON` does it by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cache=build/run/CMakeCache.txt
first=0
[ -f "$cache" ] || first=1
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$first" = 1 ]; then
  left_out=()
  grep -q '^TARNEL_PYTHON_MODULE_BUILT:INTERNAL=ON$' "$cache" || left_out+=(-DTARNEL_PYTHON=OFF)
  grep -q -e '^TARNEL_EMXX:FILEPATH=.*-NOTFOUND$' -e '^TARNEL_NODE:FILEPATH=.*-NOTFOUND$' "$cache" &&
    left_out+=(-DTARNEL_WEB=OFF)
  [ ${#left_out[@]} = 0 ] || cmake build/run "${left_out[@]}" >/dev/null
fi
cmake --build build/run -j "$(nproc)"
echo "build.sh: built $PWD/build/run/bin/tarnel and $PWD/build/run/bin/tarnel-forms"
echo "build.sh: to use them by name: export PATH=\"$PWD/build/run/bin:\$PATH\""
