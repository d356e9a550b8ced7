#!/usr/bin/env bash
# Builds the README's C++ and C examples (examples/cpp, examples/c) against
# an installed prefix, never the build tree: with CMake (find_package) and
# with pkg-config, and runs them. With PREFIX given, uses that prefix as it
# is (the Debian packages install under /usr); otherwise installs BUILD_DIR
# under a scratch prefix with cmake --install.
# Usage: consumers_test.sh SOURCE_DIR BUILD_DIR|--prefix PREFIX
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "consumers_test: $*" >&2
  exit 1
}

if [ "$2" = --prefix ]; then
  prefix=$3
else
  prefix=$work/prefix
  cmake --install "$2" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
fi
libdir=$(dirname "$(find "$prefix"/lib* -maxdepth 3 -name tarnel.pc -path '*/pkgconfig/*' 2>/dev/null | head -n 1)")
[ -n "$libdir" ] && [ "$libdir" != . ] || fail "no tarnel.pc under $prefix"
libdir=$(dirname "$libdir")

cpp_expected=$'nut\u0251\u014B
ta n-u-t-\u0251\u014B ORI-INV-ta-3>1
tap n-u-t-\u0251\u014B ORI-INV-tap-3>1
ta n-u-t-\u0251\u014B ORI-INV-ta-2>1
tap n-u-t-\u0251\u014B ORI-INV-tap-2>1'
c_expected=$'nut\u0251\u014B n-u-t-\u0251\u014B ORI-INV-ta-3>1'

check() {  # WHAT EXPECTED PROGRAM
  local got
  got=$(LD_LIBRARY_PATH="$libdir" "$3") || fail "$1: exit status $?"
  [ "$got" = "$2" ] || { diff <(printf '%s\n' "$2") <(printf '%s\n' "$got"); fail "$1: wrong output"; }
  # The library it runs with is the installed one.
  # Read whole before searching: grep -q stops early, and ldd's broken pipe
  # would fail the pipeline.
  local loads
  loads=$(LD_LIBRARY_PATH="$libdir" ldd "$3")
  grep -q "libtarnel.so.2 => $libdir/" <<<"$loads" ||
    { printf '%s\n' "$loads"; fail "$1 does not load $libdir/libtarnel.so.2"; }
  echo "consumers_test: $1 ok"
}

# Only the public interface is exported: the C functions and tarnel:: names
# declared in the installed headers.
library=$(readlink -f "$libdir/libtarnel.so.2")
readelf -d "$library" | grep -q 'SONAME.*\[libtarnel.so.2\]' || fail "no SONAME libtarnel.so.2"
nm -D --defined-only "$library" | awk '{print $3}' | c++filt >"$work/exported"
# Besides names, the outputs' vtables and type information, which a program
# deriving from tarnel::Output needs.
grep -v -e '^tarnel_' -e '^tarnel::' -E -e '^(vtable|typeinfo|typeinfo name) for tarnel::([A-Za-z]+::)*[A-Za-z]*Output$' \
  "$work/exported" >"$work/unexpected"
[ ! -s "$work/unexpected" ] || { head "$work/unexpected"; fail "exports more than the public interface"; }
for name in tarnel_form_build tarnel_analysis_read 'tarnel::Stem::form(' 'tarnel::readings_of('; do
  grep -qF "$name" "$work/exported" || fail "does not export $name"
done
grep -qE 'tarnel::(PreparedStem|StemIndex|analyse\(|build_form\(|decode_utf8)' "$work/exported" &&
  fail "exports the engine's internals"
# The C names follow one pattern, and no two are the same words reordered.
/usr/bin/python3 "$source_dir/tests/consumers/c_names_check.py" <"$work/exported" ||
  fail "a C name breaks the pattern"

# C++ with CMake: find_package(Tarnel CONFIG REQUIRED) and Tarnel::tarnel.
cmake -S "$source_dir/examples/cpp" -B "$work/cpp" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >"$work/cpp.log" 2>&1 &&
  cmake --build "$work/cpp" >>"$work/cpp.log" 2>&1 || { cat "$work/cpp.log"; fail "the CMake consumer does not build"; }
check "C++ with CMake" "$cpp_expected" "$work/cpp/tarnel_example"

# C++ and C with pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs tarnel) || fail "pkg-config does not find tarnel"
case "$flags" in *"$source_dir"*) fail "pkg-config points into the source tree: $flags" ;; esac
# shellcheck disable=SC2086
c++ -std=c++20 -Wall -Wextra -Werror "$source_dir/examples/cpp/main.cpp" $flags -o "$work/cpp_pc" ||
  fail "the C++ example does not build with pkg-config"
check "C++ with pkg-config" "$cpp_expected" "$work/cpp_pc"
# shellcheck disable=SC2086
cc -std=c11 -Wall -Wextra -Wpedantic -Werror "$source_dir/examples/c/main.c" $flags -o "$work/c_pc" ||
  fail "the C example does not build with pkg-config"
check "C with pkg-config" "$c_expected" "$work/c_pc"
# docs/c-and-cpp.md's route for a per-user prefix: a run-time path, so that the
# program runs with no LD_LIBRARY_PATH at all.
# shellcheck disable=SC2086
cc -std=c11 "$source_dir/examples/c/main.c" $flags -Wl,-rpath,"$libdir" -o "$work/c_rpath" ||
  fail "the C example does not build with a run-time path"
[ "$(env -u LD_LIBRARY_PATH "$work/c_rpath")" = "$c_expected" ] ||
  fail "the C example built with -Wl,-rpath does not run on its own"
