#!/usr/bin/env bash
# Makes the Debian packages from the build tree with CPack (tarnel,
# libtarnel2, libtarnel-dev and, when the module was built, python3-tarnel),
# checks them with lintian, installs them on this machine with apt-get, runs
# both programs from /usr/bin (the window under the display of the test
# run), builds the C++ and C examples against the installed library, imports
# the module in Debian's python3, and removes them. Needs root (or sudo
# without a password) to install; skips otherwise.
# Usage: package_test.sh BUILD_DIR X_WINDOW
set -uo pipefail
build=$1
x_window=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
packages=(tarnel libtarnel2 libtarnel-dev)
work=$(mktemp -d)
installed=0
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
pulled=()
cleanup() {
  [ "$installed" = 1 ] && "${sudo[@]}" apt-get purge -y -q "${packages[@]}" "${pulled[@]}" >/dev/null 2>&1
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
debs=("$deb")
for package in libtarnel2 libtarnel-dev python3-tarnel; do
  file=$(ls "$work/${package}"_*.deb 2>/dev/null | head -n 1)
  if [ -z "$file" ]; then
    [ "$package" = python3-tarnel ] && ls "$build"/python/package/tarnel/_tarnel*.so >/dev/null 2>&1 &&
      fail "the module was built but python3-tarnel was not made"
    [ "$package" = python3-tarnel ] || fail "no $package package made"
    echo "package_test: no python3-tarnel: the module was not built"
    continue
  fi
  debs+=("$file")
  [ "$package" = python3-tarnel ] && packages+=(python3-tarnel)
done
echo "package_test: made $(cd "$work" && echo *.deb)"

dpkg-deb -f "$deb" Depends | tee "$work/depends"
grep -q 'libtk8.6' "$work/depends" || fail "Depends lacks libtk8.6 (computed by dpkg-shlibdeps)"
grep -q 'fonts-liberation' "$work/depends" || fail "Depends lacks the fonts"
dpkg-deb -c "$deb" >"$work/contents"
grep -q './usr/bin/tarnel-forms$' "$work/contents" || fail "tarnel-forms is not under /usr/bin"
grep -q './usr/share/doc/tarnel/copyright$' "$work/contents" || fail "no copyright file"
if [ -f "$build/web/tarnel.html" ]; then
  grep -q './usr/share/tarnel/tarnel.html$' "$work/contents" || fail "the browser page is not in /usr/share/tarnel"
fi

# Errors fail the test; the warnings kept are listed in docs/install.md.
lintian --tag-display-limit 0 "${debs[@]}" >"$work/lintian" 2>&1
cat "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
  echo "package_test: not root and no sudo: not installing"
  exit 77
fi
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    echo "package_test: $package is already installed: not touching it"
    exit 77
  fi
done
# dpkg's list before the install: after the purge it must be the same,
# with no package left in the state rc (removed, its configuration kept)
# and none of what the install pulled in left behind.
# Ours are left out of it: whether dpkg still knows them is checked by name
# (a machine may hold an rc one from before).
dpkg_list() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' |
    grep -v -x -E '... (tarnel|libtarnel2|libtarnel-dev|python3-tarnel)' | sort
}
dpkg_list >"$work/dpkg-before"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${debs[@]}" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
installed=1
# Packages the install brought besides ours (their dependencies, when the
# machine lacked them): purged with ours.
pulled=()
while read -r _ package; do
  [[ " ${packages[*]} " == *" $package "* ]] || pulled+=("$package")
done < <(dpkg_list | grep '^ii ' | comm -13 <(grep '^ii ' "$work/dpkg-before") -)
[ ${#pulled[@]} = 0 ] || echo "package_test: the install pulled in ${pulled[*]}"

[ "$(/usr/bin/tarnel-forms --version)" = "tarnel-forms 2.0" ] || fail "/usr/bin/tarnel-forms --version"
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

# The library: the README's C++ example with CMake and pkg-config, and its C one.
"$source_dir/tests/consumers/consumers_test.sh" "$source_dir" --prefix /usr || fail "the library's consumers"
# The module, in Debian's python3, from nowhere but the package.
if [[ " ${packages[*]} " == *" python3-tarnel "* ]]; then
  got=$(cd / && env -u PYTHONPATH /usr/bin/python3 -c 'import tarnel; print(tarnel.__file__); print(tarnel.build("ta", 1, 8, 3).text)') ||
    fail "python3 -c 'import tarnel' failed"
  [ "$got" = $'/usr/lib/python3/dist-packages/tarnel/__init__.py\nn\u00E6t\u0251\u014B' ] || fail "the installed module: $got"
  # A virtual environment of that python3 sees it when it sees the system's packages.
  /usr/bin/python3 -m venv --without-pip --system-site-packages "$work/venv" || fail "python3 -m venv"
  (cd / && env -u PYTHONPATH "$work/venv/bin/python" -c 'import tarnel') || fail "a venv does not import tarnel"
  echo "package_test: python3 (and a venv of it) imports tarnel from the package"
fi

# Purged, not only removed: the library's maintainer scripts would leave
# its name behind in dpkg's list otherwise. docs/install.md's command names the
# four packages.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -q "${packages[@]}" "${pulled[@]}" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=0
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -qv "not-installed" &&
    fail "$package is still known to dpkg: $(dpkg-query -W -f='${Status}' "$package")"
done
dpkg_list | diff "$work/dpkg-before" - >"$work/dpkg-diff" ||
  fail "dpkg's list is not as before the install (< before, > after): $(grep '^[<>]' "$work/dpkg-diff" | tr '\n' ' ')"
for file in /usr/bin/tarnel /usr/lib/libtarnel.so.2 /usr/include/tarnel /usr/lib/python3/dist-packages/tarnel; do
  [ ! -e "$file" ] || fail "$file is still there after removal"
done
echo "package_test: installed ${packages[*]}, ran, closed with status 0, built against the library, imported the module, removed"
