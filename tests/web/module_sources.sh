#!/usr/bin/env bash
# The page's WebAssembly compiles the library's sources that lib/sources.txt
# lists in the groups engine and portable, each once, and none of the group
# files (they read files, which the module has none of): read from the
# compile commands of the module's CMake build (web/wasm), as it compiled.
# Usage: module_sources.sh SOURCE_DIR COMPILE_COMMANDS_JSON
# Exits 77 (skipped) when the module is not built here.
set -uo pipefail
root=${1:?usage: module_sources.sh SOURCE_DIR COMPILE_COMMANDS_JSON}
commands=${2:?usage: module_sources.sh SOURCE_DIR COMPILE_COMMANDS_JSON}
if [ ! -f "$commands" ]; then
  echo "module_sources: $commands is not there (the page is not built)"
  exit 77
fi
root=$(cd "$root" && pwd)

# CMake writes each entry's source as its own line: "file": "PATH".
compiled=$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$commands" |
  sed -n "s|^$root/\(engine/.*\)|\1|p; s|^$root/\(lib/src/.*\)|\1|p" | sort)
listed=$(awk '$1 == "engine" || $1 == "portable" { print $2 }' "$root/lib/sources.txt" | sort)
if [ -z "$compiled" ]; then
  echo "module_sources: no source of engine/ or lib/src/ in $commands"
  exit 1
fi
if [ "$compiled" != "$listed" ]; then
  echo "module_sources: the module's library sources are not the engine and portable groups:"
  diff <(echo "$listed") <(echo "$compiled") | sed -n 's/^</  listed, not compiled:/p; s/^>/  compiled, not listed:/p'
  exit 1
fi
echo "module_sources: $(wc -l <<<"$compiled") sources, those of the groups engine and portable"
