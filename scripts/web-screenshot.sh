#!/usr/bin/env bash
# Makes docs/web.png, the README's picture of the browser page: the page
# built by scripts/web.sh, opened in headless Chromium on a shared link
# (stem tɑp, agent cə̂, patient ŋô, prefix næ, the paradigm beside it).
set -euo pipefail
cd "$(dirname "$0")/.."

page=$(scripts/web.sh | tail -n 1)
out=${1:-docs/web.png}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# The fragment, percent-encoded UTF-8: tɑp, cə̂, ŋô, næ.
fragment='stem=t%C9%91p&agent=c%C9%99%CC%82&patient=%C5%8Bo%CC%82&prefix=n%C3%A6&view=paradigm'
chromium --headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars \
  --virtual-time-budget=3000 --window-size=1280,800 --screenshot="$PWD/$out" \
  "file://$page#$fragment" 2>/dev/null
echo "web-screenshot: wrote $PWD/$out"
