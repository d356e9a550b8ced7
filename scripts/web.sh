#!/usr/bin/env bash
# Builds the browser page build/web/tarnel.html: one file with the engine
# (WebAssembly), the page's style and scripts inline, that works opened from
# disk and makes no network request; from the same module and API the npm
# package build/web/tarnel-VERSION.tgz (`npm pack` of build/web/npm); and
# build/web/site/, the folder for a static web host: the page as index.html,
# its web app manifest, a service worker that keeps it for offline use, and
# its icons (served over https it installs as an app). Installs what is
# missing first, opens the page when there is a desktop, and prints the
# tarball's and then the page's absolute path, the page last.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
web/build-page.sh build/web/tarnel.html build/web/wasm build/web/npm
tarball=$(cd build/web && npm pack --silent ./npm)
echo "$PWD/build/web/$tarball"
rm -rf build/web/site
site=$(node web/site.mjs build/web/tarnel.html build/web/site)
echo "folder for a web host: $(dirname "$site")" >&2
page="$PWD/build/web/tarnel.html"
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null; then
  xdg-open "$page" >/dev/null 2>&1 &
fi
echo "$page"
