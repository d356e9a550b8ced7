#!/usr/bin/env bash
# Builds both programs (as scripts/build.sh does) and makes the Debian
# package from that tree with CPack: build/run/tarnel_VERSION_ARCH.deb, with
# the browser page as /usr/share/tarnel/tarnel.html.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run package web
scripts/build.sh >/dev/null
(cd build/run && cpack -G DEB >/dev/null)
echo "package.sh: made $(ls "$PWD"/build/run/tarnel_*.deb)"
