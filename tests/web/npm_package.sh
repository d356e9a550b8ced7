#!/usr/bin/env bash
# The npm package as a user gets it: `npm pack` of the built folder, then
# `npm install` of the tarball, offline, in an empty folder; a Node program
# there imports it by name and checks it against tarnel-forms, and the
# documentation's examples run there as pasted; tsc checks a
# TypeScript program against its declarations; Chromium imports it from a
# local server.
# Usage: npm_package.sh PACKAGE_DIR TARNEL_FORMS PROJECT_VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
package=$1
forms=$(realpath "$2")
version=$3
skip() { echo "SKIP: $*"; exit 77; }
[ -n "$package" ] && [ -f "$package/tarnel.js" ] || skip "the npm package's folder was not built (em++ or node missing: scripts/install-deps.sh web)"
command -v npm >/dev/null || skip "no npm"
package=$(realpath "$package")
if [ ! -x "$here/node_modules/.bin/tsc" ] || [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "FAIL: the npm packages are missing: scripts/install-deps.sh web (npm ci in tests/web)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export npm_config_cache="$work/cache" npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false

(cd "$work" && npm pack --silent "$package" >/dev/null)
tarball=$(cd "$work" && ls tarnel-*.tgz)
echo "npm pack: $tarball, $(stat -c %s "$work/$tarball") bytes"
tar -tzf "$work/$tarball" | sort > "$work/contents"
printf '%s\n' package/LICENSE package/README.md package/package.json package/tarnel.d.ts package/tarnel.js | diff - "$work/contents"

mkdir "$work/app"
(cd "$work/app" && npm install --offline --silent "../$tarball")
cp "$here/npm_consumer.mjs" "$here/npm_consumer.mts" "$work/app/"
(cd "$work/app" && node npm_consumer.mjs "$forms" "$version")
# The documentation's examples, as a user pastes them, print what the
# documentation shows beside them (NAME.mjs, NAME.txt).
for example in "$here"/../../examples/npm/*.mjs; do
  name=$(basename "$example" .mjs)
  cp "$example" "$work/app/"
  (cd "$work/app" && node "$name.mjs") | diff "${example%.mjs}.txt" -
  echo "examples/npm/$name.mjs prints examples/npm/$name.txt"
done
(cd "$work/app" && "$here/node_modules/.bin/tsc" --noEmit --strict --target es2022 --module nodenext \
  --moduleResolution nodenext --lib es2022,dom npm_consumer.mts)
echo "tsc: the TypeScript program checks against the declarations"
node "$here/npm_browser.mjs" "$work/app/node_modules/tarnel"
