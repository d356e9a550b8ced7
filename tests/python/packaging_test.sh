#!/usr/bin/env bash
# The package by Python's own route, offline, in fresh virtual environments
# of Debian's python3 (with its site packages, for setuptools, pybind11,
# build and wheel): `pip install --no-build-isolation .` from a copy of the
# tree, the module's tests against what was installed; then the sdist and
# wheel of `python3 -m build --no-isolation`, the tests against the wheel;
# then an install from the sdist alone and its own copy of the tests. The
# version must be the project's in the module, the package's metadata and
# the command line. Nothing is written into the source tree, and in the
# copy nothing outside build/.
# Usage: packaging_test.sh SOURCE_DIR VERSION TARNEL_FORMS
set -euo pipefail
source_dir=$1
version=$2
forms=$3
python=/usr/bin/python3

skip() {
  echo "packaging_test skipped: $1"
  exit 77
}
[ -x "$python" ] || skip "no $python"
for module in venv ensurepip build setuptools wheel pybind11 pytest; do
  "$python" -c "import $module" 2>/dev/null ||
    skip "$python has no module $module (Debian: python3-venv, python3-build, python3-setuptools, python3-wheel, python3-pybind11, python3-pytest)"
done
"$python" -m pip --version >/dev/null 2>&1 || skip "$python has no pip (Debian: python3-pip)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset PYTHONPATH PIP_FIND_LINKS PIP_INDEX_URL
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1 PYTHONDONTWRITEBYTECODE=1
# pip's cache and per-user site, and its configuration, are this folder's
# own: nothing of the user's is read or written (a wheel built from the
# sdist would be cached in ~/.cache/pip otherwise).
export PIP_CACHE_DIR=$work/pip-cache PYTHONUSERBASE=$work/user-base PIP_USER=0 PIP_CONFIG_FILE=/dev/null
export TARNEL_FORMS=$forms

# The tree as a user has it: without build trees, git's folder or npm's packages.
mkdir "$work/tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
  tar -C "$work/tree" -xf -

fail() {
  echo "FAIL packaging_test: $*"
  exit 1
}

fresh_venv() {  # NAME: a new venv; its python in $venv_python
  "$python" -m venv --system-site-packages "$work/$1"
  venv_python=$work/$1/bin/python
}

check_installed() {  # WHAT TESTS_DIR: the installed package is the one imported, then its tests
  local where
  where=$(cd "$work" && "$venv_python" -c 'import tarnel, os; print(os.path.dirname(tarnel.__file__))')
  case "$where" in
    "$work"/venv-*/lib/python3*/site-packages/tarnel) ;;
    *) fail "$1: tarnel imported from $where, not from the virtual environment" ;;
  esac
  local module metadata cli
  module=$(cd "$work" && "$venv_python" -c 'import tarnel; print(tarnel.__version__)')
  metadata=$(cd "$work" && "$venv_python" -c 'import importlib.metadata as m; print(m.version("tarnel"))')
  cli=$("$forms" --version)
  [ "$module" = "$version" ] || fail "$1: tarnel.__version__ is $module, not $version"
  [ "$metadata" = "$version" ] || fail "$1: the package's metadata says $metadata, not $version"
  [ "$cli" = "tarnel-forms $version" ] || fail "$1: tarnel-forms --version says $cli"
  echo "packaging_test: $1: version $module; running the module's tests"
  (cd "$work" && "$venv_python" -m pytest -q -p no:cacheprovider "$2") ||
    fail "$1: the module's tests failed against the installed package"
}

# The files of the tree outside build/, where docs/python.md's commands write
# nothing.
outside_build() {
  (cd "$work/tree" && find . -path ./build -prune -o -print | sort)
}
outside_build >"$work/tree-files"
writes_only_build() {  # WHAT
  outside_build | diff "$work/tree-files" - >"$work/tree-diff" ||
    fail "$1 wrote outside build/: $(grep '^[<>]' "$work/tree-diff" | head -n 5 | tr '\n' ' ')"
}

echo "packaging_test: pip install --no-build-isolation . (from a copy of the tree)"
fresh_venv venv-tree
(cd "$work/tree" && "$venv_python" -m pip install -q --no-index --no-build-isolation .) ||
  fail "pip install --no-build-isolation . failed"
writes_only_build "pip install ."
check_installed "pip install ." "$work/tree/tests/python"

# docs/install.md's command, from the root of a tree that holds the project's
# own build/ folder (its CMake trees), which the build module must not be
# confused with.
echo "packaging_test: python3 -m build --no-isolation --outdir build/dist"
rm -rf "$work/tree/build"
mkdir -p "$work/tree/build/run"
(cd "$work/tree" && "$venv_python" -m build --no-isolation --outdir build/dist >"$work/build.log" 2>&1) ||
  { tail -n 30 "$work/build.log"; fail "python3 -m build --no-isolation --outdir build/dist failed"; }
writes_only_build "python3 -m build"
mv "$work/tree/build/dist" "$work/dist"
sdist=$work/dist/tarnel-$version.tar.gz
wheels=("$work"/dist/tarnel-"$version"-*.whl)
[ -f "$sdist" ] || fail "no sdist tarnel-$version.tar.gz: $(ls "$work/dist")"
[ -f "${wheels[0]}" ] || fail "no wheel tarnel-$version-*.whl: $(ls "$work/dist")"
echo "packaging_test: wheel $(basename "${wheels[0]}"), $(stat -c %s "${wheels[0]}") bytes; sdist $(stat -c %s "$sdist") bytes"

fresh_venv venv-wheel
"$venv_python" -m pip install -q --no-index "${wheels[0]}" || fail "pip install of the wheel failed"
check_installed "the wheel" "$work/tree/tests/python"

# The sdist alone: unpacked where nothing of the tree is near, built and
# installed, and tested with the tests it carries.
echo "packaging_test: pip install --no-build-isolation of the sdist alone"
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$sdist"
fresh_venv venv-sdist
"$venv_python" -m pip install -q --no-index --no-build-isolation "$sdist" ||
  fail "pip install of the sdist failed"
check_installed "the sdist" "$work/unpacked/tarnel-$version/tests/python"
echo "packaging_test: tree, wheel and sdist all install and pass the module's tests"
