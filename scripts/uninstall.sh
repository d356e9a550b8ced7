#!/usr/bin/env bash
# Removes what `cmake --install BUILD_DIR --prefix PREFIX` put under PREFIX:
# the same files, found by installing the build tree into a scratch folder,
# then the folders of ours that are left empty. The desktop's shared caches
# (of desktop entries and icons), which other programs' files fill too, are
# brought up to date rather than removed. Nothing else is touched.
# Usage: scripts/uninstall.sh [PREFIX] [BUILD_DIR]   (default: ~/.local build/run)
set -euo pipefail
prefix=${1:-$HOME/.local}
build=${2:-$(dirname "$0")/../build/run}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >/dev/null
shared_caches='^share/(applications/mimeinfo\.cache|icons/hicolor/icon-theme\.cache)$'
removed=0
while IFS= read -r -d '' file; do
  relative=${file#"$scratch"/}
  [[ $relative =~ $shared_caches ]] && continue
  if [ -e "$prefix/$relative" ] || [ -L "$prefix/$relative" ]; then
    rm -f -- "$prefix/$relative"
    removed=$((removed + 1))
  fi
done < <(find "$scratch" \( -type f -o -type l \) -print0)

# The shared caches describe what is left: brought up to date, or removed
# with their folder when nothing else is left in it.
apps="$prefix/share/applications"
icons="$prefix/share/icons/hicolor"
if [ -f "$apps/mimeinfo.cache" ]; then
  if [ -z "$(find "$apps" -mindepth 1 ! -name mimeinfo.cache -print -quit)" ]; then
    rm -f -- "$apps/mimeinfo.cache"
  elif command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$apps" || true
  fi
fi
if [ -f "$icons/icon-theme.cache" ]; then
  if [ -z "$(find "$icons" -mindepth 1 ! -name icon-theme.cache ! -type d -print -quit)" ]; then
    rm -f -- "$icons/icon-theme.cache"
  elif command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$icons" || true
  fi
fi

# The folders the install made, deepest first, where nothing is left in
# them; the prefix's own top folders (bin, lib, share, ...) stay.
folders=0
while IFS= read -r -d '' folder; do
  relative=${folder#"$scratch"/}
  [[ $relative == */* ]] || continue
  if rmdir -- "$prefix/$relative" 2>/dev/null; then folders=$((folders + 1)); fi
done < <(find "$scratch" -mindepth 1 -type d -print0 | sort -rz)
echo "uninstall: removed $removed files and $folders empty folders from $prefix"
