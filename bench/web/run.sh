#!/usr/bin/env bash
# Figures of the browser page: its size gzipped, tarnel.build against
# tarnel-forms --batch --as-typed, the time to a shared link's form and from
# a keystroke to the repainted paradigm (speed.mjs), and Lighthouse's mobile
# scores, median of three runs, on the page's site folder (web/site.mjs)
# served by python3's plain static server on 127.0.0.1. Usage: bench/web/run.sh TARNEL_FORMS PAGE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
forms=$(realpath "$1")
page=$(realpath "$2")

if ! cmp -s "$here/package-lock.json" "$here/node_modules/.tarnel-lock"; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.tarnel-lock"
fi

bytes=$(wc -c < "$page")
gzipped=$(gzip -9 < "$page" | wc -c)
echo "tarnel.html: $bytes bytes, $gzipped bytes gzipped -9 ($(( (gzipped + 1023) / 1024 )) KiB; target: at most 96 KiB)"

node "$here/speed.mjs" "$page" "$forms"
node "$here/big_inputs.mjs" "$page"

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The folder a static host would serve (scripts/web.sh writes the same):
# the page as index.html with its manifest, service worker and icons.
node "$here/../../web/site.mjs" "$page" "$work/site" >/dev/null
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
for run in 1 2 3; do
  CHROME_PATH=${CHROMIUM:-/usr/bin/chromium} "$here/node_modules/.bin/lighthouse" \
    "http://127.0.0.1:$port/index.html" --quiet --output=json --output-path="$work/lh$run.json" \
    --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --user-data-dir=$work/profile$run"
done
node "$here/lighthouse_median.mjs" "$work"/lh1.json "$work"/lh2.json "$work"/lh3.json
