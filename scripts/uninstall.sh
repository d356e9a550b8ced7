#!/usr/bin/env bash
# Removes what `cmake --install BUILD_DIR --prefix PREFIX` put under PREFIX:
# the same files, found by installing the build tree into a scratch folder,
# and then the folders of ours that are left empty. Nothing else is touched.
# Usage: scripts/uninstall.sh [PREFIX] [BUILD_DIR]   (default: ~/.local build/run)
set -euo pipefail
prefix=${1:-$HOME/.local}
build=${2:-$(dirname "$0")/../build/run}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >/dev/null
removed=0
while IFS= read -r -d '' file; do
  relative=${file#"$scratch"/}
  if [ -e "$prefix/$relative" ] || [ -L "$prefix/$relative" ]; then
    rm -f -- "$prefix/$relative"
    removed=$((removed + 1))
  fi
done < <(find "$scratch" \( -type f -o -type l \) -print0)
# Our own folder; the shared ones (bin, share/man/man1...) stay.
rmdir "$prefix/share/doc/tarnel" 2>/dev/null || true
echo "uninstall: removed $removed files from $prefix"
