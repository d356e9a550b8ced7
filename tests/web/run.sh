#!/usr/bin/env bash
# Runs one browser test: node tests/web/SCRIPT PAGE ARGS... Skips (77) only
# when the page could not be built (no em++) or there is no node or no
# Chromium; missing npm packages are a failure that says how to get them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$1
page=$2
shift 2
skip() { echo "SKIP: $*"; exit 77; }
[ -n "$page" ] && [ -f "$page" ] || skip "the page was not built (em++ or node missing: scripts/install-deps.sh web)"
command -v node >/dev/null || skip "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "no Chromium at ${CHROMIUM:-/usr/bin/chromium}"
if [ ! -d "$here/node_modules/puppeteer-core" ] || [ ! -d "$here/node_modules/axe-core" ]; then
  echo "FAIL: the npm packages are missing: scripts/install-deps.sh web (npm ci in tests/web)" >&2
  exit 1
fi
exec node "$here/$script" "$page" "$@"
