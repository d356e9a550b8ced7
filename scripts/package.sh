#!/usr/bin/env bash
# Builds both programs (as scripts/build.sh does) and makes the Debian
# packages from that tree with CPack, in one run: build/run/tarnel_*.deb (with
# the browser page as /usr/share/tarnel/tarnel.html), libtarnel2_*.deb,
# libtarnel-dev_*.deb and python3-tarnel_*.deb (the module for Debian's
# python3, which needs pybind11-dev and python3-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run package web
scripts/build.sh >/dev/null
# The module and the page belong in the packages, also in a tree that
# scripts/build.sh configured without them (it keeps them off once the
# first configure left them out).
cmake build/run -DTARNEL_PYTHON=ON -DTARNEL_WEB=ON >/dev/null
cmake --build build/run -j "$(nproc)" >/dev/null
(cd build/run && cpack -G DEB >/dev/null)
echo "package.sh: made" "$PWD"/build/run/*.deb
