#!/usr/bin/env bash
# Makes the Debian package from the build tree with CPack, checks it with
# lintian, installs it on this machine with apt-get, runs both programs
# from /usr/bin (the window under the display of the test run), and removes
# it. Needs root (or sudo without a password) to install; skips otherwise.
# Usage: package_test.sh BUILD_DIR X_WINDOW
set -uo pipefail
build=$1
x_window=$2
work=$(mktemp -d)
installed=0
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
cleanup() {
  [ "$installed" = 1 ] && "${sudo[@]}" apt-get remove -y -q tarnel >/dev/null 2>&1
  [ -n "${tarnel_pid:-}" ] && kill "$tarnel_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/tarnel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package made"
echo "package_test: made $(basename "$deb")"

dpkg-deb -f "$deb" Depends | tee "$work/depends"
grep -q 'libtk8.6' "$work/depends" || fail "Depends lacks libtk8.6 (computed by dpkg-shlibdeps)"
grep -q 'fonts-liberation' "$work/depends" || fail "Depends lacks the fonts"
dpkg-deb -c "$deb" >"$work/contents"
grep -q './usr/bin/tarnel-forms$' "$work/contents" || fail "tarnel-forms is not under /usr/bin"
grep -q './usr/share/doc/tarnel/copyright$' "$work/contents" || fail "no copyright file"
if [ -f "$build/web/tarnel.html" ]; then
  grep -q './usr/share/tarnel/tarnel.html$' "$work/contents" || fail "the browser page is not in /usr/share/tarnel"
fi

# Errors fail the test; the warnings kept are listed in the README.
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1
cat "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
  echo "package_test: not root and no sudo: not installing"
  exit 77
fi
if dpkg-query -W -f='${Status}' tarnel 2>/dev/null | grep -q "install ok installed"; then
  echo "package_test: a tarnel package is already installed: not touching it"
  exit 77
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
installed=1

[ "$(/usr/bin/tarnel-forms --version)" = "tarnel-forms 1.0" ] || fail "/usr/bin/tarnel-forms --version"
title="Tarnel Person Indexation"
/usr/bin/tarnel 2>"$work/stderr" &
tarnel_pid=$!
"$x_window" wait "$title" >/dev/null || fail "the installed window never appeared"
window_id=$(xdotool search --name "^$title\$" | head -n 1)
xprop -id "$window_id" WM_CLASS | grep -q '"tarnel", "Tarnel"' || fail "WM_CLASS: $(xprop -id "$window_id" WM_CLASS)"
icon=$(xprop -id "$window_id" _NET_WM_ICON)  # whole, so that grep -q breaks no pipe
grep -q 'Icon (' <<<"$icon" || fail "no _NET_WM_ICON"
"$x_window" close "$title"
status=0
wait "$tarnel_pid" || status=$?
tarnel_pid=
[ "$status" = 0 ] || fail "the installed window closed with status $status"

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -q tarnel >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get remove failed"; }
installed=0
[ ! -e /usr/bin/tarnel ] || fail "/usr/bin/tarnel is still there after removal"
echo "package_test: installed, ran, closed with status 0, removed"
