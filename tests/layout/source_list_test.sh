#!/usr/bin/env bash
# lib/sources.txt is the one list of the library's sources that CMake, the
# Python module and the page's WebAssembly build compile: every source of
# engine/ and lib/src/ (a folder a capability) is in it exactly once, in the group its folder
# allows, and every path in it is a file. A source left out would build in
# no face; a path that is gone would break every build but the one tried.
# Usage: source_list_test.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: source_list_test.sh SOURCE_DIR}
cd "$root" || exit 1
list=lib/sources.txt
failures=0
fail() {
  echo "$list: $*"
  failures=$((failures + 1))
}

listed=$(grep -v '^#' "$list" | sed '/^$/d')
while read -r group path rest; do
  [ -z "$rest" ] || fail "more than a group and a path: $group $path $rest"
  case "$group:$path" in
    engine:engine/*.cpp | portable:lib/src/*/*.cpp | files:lib/src/*/*.cpp) ;;
    *) fail "'$path' cannot be in the group '$group'" ;;
  esac
  [ -f "$path" ] || fail "'$path' is not a file"
done <<<"$listed"

duplicates=$(awk '{print $2}' <<<"$listed" | sort | uniq -d)
[ -z "$duplicates" ] || fail "listed more than once: $duplicates"

shopt -s nullglob
for source in engine/*.cpp lib/src/*.cpp lib/src/*/*.cpp; do
  awk -v path="$source" '$2 == path { found = 1 } END { exit !found }' <<<"$listed" ||
    fail "'$source' is not listed"
done

if [ "$failures" -ne 0 ]; then
  echo "source_list_test: $failures problems"
  exit 1
fi
echo "source_list_test: $(wc -l <<<"$listed") sources, each listed once"
