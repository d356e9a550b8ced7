#!/usr/bin/env bash
# Fetches expat's C sources, Debian's source package of the libexpat1-dev
# the native build links (the same parser, with Debian's security fixes),
# for the page's WebAssembly: apt downloads it from the Debian archive the
# machine already uses, checked against the archive's signed index, and
# dpkg-source unpacks it with Debian's patches applied. The system's apt
# setup is left as it is: the source index goes to a folder of its own.
# Does nothing when DEST already holds the sources.
# Usage: scripts/fetch-expat.sh DEST   (DEST/expat/lib/xmlparse.c afterwards)
set -euo pipefail
dest=${1:?usage: fetch-expat.sh DEST}
if [ -f "$dest/expat/lib/xmlparse.c" ]; then exit 0; fi
for tool in apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "fetch-expat: $tool is missing (scripts/install-deps.sh web)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/archives/partial" "$work/source"
# The archive's own entries, as source entries.
found=0
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] || continue
  grep -q '^URIs:.*debian' "$list" || continue
  sed 's/^Types:.*/Types: deb-src/' "$list" > "$work/parts/$(basename "$list")"
  found=1
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list > "$work/parts/main.list"
  [ -s "$work/parts/main.list" ] && found=1
fi
[ "$found" = 1 ] || { echo "fetch-expat: no Debian archive in the apt sources" >&2; exit 1; }
apt_options=(-q -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" update >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; exit 1; }
(cd "$work/source" && apt-get "${apt_options[@]}" source --download-only expat) >&2
dsc=$(ls "$work"/source/expat_*.dsc)
dpkg-source -x "$dsc" "$work/unpacked" >&2
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$work/unpacked" "$dest"
echo "fetch-expat: $(basename "$dsc" .dsc) in $dest" >&2
