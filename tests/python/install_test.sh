#!/usr/bin/env bash
# `cmake --install` of the module puts it where the interpreter it was built
# for looks: a per-user install (the prefix is the user base, as ~/.local
# is) must import with no PYTHONPATH; a prefix named usr, as the Debian
# package is staged, gets Debian's dist-packages; any other prefix gets the
# prefix scheme's site-packages, as `pip install --prefix` would.
# Usage: install_test.sh BUILD_DIR PYTHON
set -euo pipefail
build=$1
python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset PYTHONPATH
export PYTHONDONTWRITEBYTECODE=1
failures=0

fail() {
  echo "FAIL install_test: $*"
  failures=$((failures + 1))
}

# A user of their own, whose user base is $work/home/.local.
export HOME=$work/home PYTHONUSERBASE=$work/home/.local
mkdir -p "$HOME"
user_site=$("$python" -c 'import site; print(site.getusersitepackages())')
version=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')

cmake --install "$build" --component python --prefix "$PYTHONUSERBASE" >"$work/log" ||
  { cat "$work/log"; fail "cmake --install --prefix $PYTHONUSERBASE failed"; }
[ -f "$user_site/tarnel/__init__.py" ] || fail "per-user install: nothing in $user_site/tarnel"
got=$(cd "$work" && "$python" -c 'import tarnel; print(tarnel.__file__, tarnel.build("ta", 1, 8, 3).text)') ||
  fail "per-user install: import tarnel failed"
[ "$got" = "$user_site/tarnel/__init__.py nætɑŋ" ] || fail "per-user install: got '$got'"

# Other prefixes: the folder each must get, for the interpreter this is.
debian_usr=$("$python" -c 'import site; print(any(p == "/usr/lib/python3/dist-packages" for p in site.getsitepackages()))')
if [ "$debian_usr" = True ]; then
  usr_dir=lib/python3/dist-packages
else
  usr_dir=$("$python" -c 'import sysconfig; print(sysconfig.get_path("purelib", "posix_prefix", vars={"base": "/usr", "platbase": "/usr"})[5:])')
fi
while read -r prefix expected; do
  cmake --install "$build" --component python --prefix "$work/$prefix" >"$work/log" ||
    { cat "$work/log"; fail "cmake --install --prefix $prefix failed"; continue; }
  for file in __init__.py __init__.pyi py.typed; do
    [ -f "$work/$prefix/$expected/tarnel/$file" ] || fail "prefix $prefix: no $expected/tarnel/$file"
  done
  compgen -G "$work/$prefix/$expected/tarnel/_tarnel*.so" >/dev/null ||
    fail "prefix $prefix: no compiled module in $expected/tarnel"
  got=$(cd "$work" && PYTHONPATH="$work/$prefix/$expected" "$python" -c 'import tarnel; print(tarnel.build("ta", 1, 8, 3).text)') ||
    fail "prefix $prefix: the installed module does not import"
  [ "$got" = "nætɑŋ" ] || fail "prefix $prefix: got '$got'"
done <<TABLE
staging/tarnel/usr $usr_dir
opt/tarnel lib/python$version/site-packages
TABLE

# Staged for a package under DESTDIR, with /usr itself as the prefix, and
# stripped as a package's files are.
DESTDIR=$work/destdir cmake --install "$build" --component python --prefix /usr --strip >"$work/log" ||
  { cat "$work/log"; fail "DESTDIR=... cmake --install --prefix /usr failed"; }
compgen -G "$work/destdir/usr/$usr_dir/tarnel/_tarnel*.so" >/dev/null ||
  fail "DESTDIR with prefix /usr: no compiled module in /usr/$usr_dir/tarnel"
if command -v file >/dev/null && ! file -L "$work"/destdir/usr/"$usr_dir"/tarnel/_tarnel*.so | grep -q ", stripped"; then
  fail "DESTDIR with prefix /usr: the module was not stripped by --strip"
fi

[ "$failures" = 0 ] || exit 1
echo "install_test: per-user, staged /usr and other prefixes install where the interpreter looks"
