#!/usr/bin/env bash
# Installs the build tree under a scratch prefix, as `cmake --install
# --prefix ~/.local` does for one user, and checks that everything lands
# where a freedesktop desktop looks for it, and that what we ship validates.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; fail "cmake --install"; }
rm -f "$prefix.log"

for file in bin/tarnel bin/tarnel-forms \
  share/man/man1/tarnel.1.gz share/man/man1/tarnel-forms.1.gz \
  share/applications/tarnel.desktop share/metainfo/org.tarnel.Tarnel.metainfo.xml \
  share/icons/hicolor/scalable/apps/tarnel.svg \
  share/icons/hicolor/16x16/apps/tarnel.png share/icons/hicolor/256x256/apps/tarnel.png \
  share/doc/tarnel/copyright \
  include/tarnel/tarnel.h include/tarnel/tarnel.hpp lib/pkgconfig/tarnel.pc \
  lib/cmake/Tarnel/TarnelConfig.cmake lib/libtarnel.so lib/libtarnel.so.2; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# The browser page, when this tree built it, installed byte for byte.
if [ -f "$build/web/tarnel.html" ]; then
  cmp -s "$build/web/tarnel.html" "$prefix/share/tarnel/tarnel.html" ||
    fail "the browser page is not installed as share/tarnel/tarnel.html"
fi
[ -x "$prefix/bin/tarnel-forms" ] && [ "$("$prefix/bin/tarnel-forms" ta 1 8 3)" = $'n\u00E6t\u0251\u014B' ] ||
  fail "the installed tarnel-forms does not work"
MANPATH="$prefix/share/man" man -w tarnel >/dev/null 2>&1 || fail "man does not find tarnel(1)"
MANPATH="$prefix/share/man" man -w tarnel-forms >/dev/null 2>&1 || fail "man does not find tarnel-forms(1)"

desktop-file-validate "$prefix/share/applications/tarnel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tarnel.Tarnel.metainfo.xml" >"$prefix/as.log" 2>&1 ||
  { cat "$prefix/as.log"; fail "appstreamcli validate"; }
grep -q '^StartupWMClass=Tarnel$' "$prefix/share/applications/tarnel.desktop" || fail "no StartupWMClass=Tarnel"
grep -q '^Icon=tarnel$' "$prefix/share/applications/tarnel.desktop" || fail "the entry names another icon"
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/org.tarnel.Tarnel.metainfo.xml" ||
  fail "the metainfo does not name the MIT licence"

# The per-user uninstall of docs/install.md takes everything back out, and only
# that: files of someone else's in the same folders stay, and so do the
# desktop's shared caches, brought up to date (another program's entry is
# still in them); no folder the install made is left empty.
touch "$prefix/bin/someone-elses"
cat >"$prefix/share/applications/someone-elses.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Someone else's
Exec=true %f
MimeType=text/x-someone-elses;
ENTRY
update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
"$(dirname "$0")/../../scripts/uninstall.sh" "$prefix" "$build" >/dev/null || fail "uninstall.sh"
rm -f "$prefix/as.log"
left=$(cd "$prefix" && find . \( -type f -o -type l \) ! -name 'someone-elses*' \
  ! -name mimeinfo.cache ! -name icon-theme.cache)
[ -z "$left" ] || fail "left after uninstall: $left"
[ -e "$prefix/bin/someone-elses" ] || fail "uninstall removed a file that is not ours"
if command -v update-desktop-database >/dev/null; then
  grep -q 'someone-elses.desktop' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "uninstall removed or emptied the shared mimeinfo.cache"
fi
empty=$(cd "$prefix" && find . -mindepth 2 -type d -empty)
[ -z "$empty" ] || fail "empty folders left after uninstall: $empty"

if [ "$failures" -ne 0 ]; then
  echo "install_test: $failures failure(s)"
  exit 1
fi
echo "install_test: everything installed in place and valid"
