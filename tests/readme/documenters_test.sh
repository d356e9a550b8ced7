#!/usr/bin/env bash
# Runs the console examples of docs/documenters.md as the README's are run
# (readme_test.sh), in a scratch folder holding a copy of the page and of
# the repository's examples/, since its commands write files.
# Usage: documenters_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
root=$(readlink -f "$1")
bin=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/docs/documenters.md" "$work/documenters.md"
cp -r "$root/examples" "$work/examples"
"$root/tests/readme/readme_test.sh" "$work/documenters.md" "$bin"
