#!/usr/bin/env bash
# Makes the README's pictures of the browser page (docs/web.png,
# web-practice.png, web-progress.png, web-sheet.png): the page built by
# scripts/web.sh, driven in headless Chromium by scripts/web-screenshots.mjs
# (puppeteer-core from tests/web). Chromium's own --screenshot is not used:
# the paradigm is drawn when it comes into view, which its virtual time
# does not reach.
set -euo pipefail
cd "$(dirname "$0")/.."

page=$(scripts/web.sh | tail -n 1)
out=${1:-docs}
mkdir -p "$out"
node scripts/web-screenshots.mjs "$page" "$out"
node scripts/web-screenshot-features.mjs "$page" "$out"
