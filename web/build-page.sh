#!/usr/bin/env bash
# Builds the self-contained page OUT.html: the engine and the C interface
# compiled by em++ to WebAssembly (no exceptions, no emscripten JavaScript),
# then put inline with the page's style and scripts by assemble.mjs.
# Usage: web/build-page.sh OUT.html [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:?usage: web/build-page.sh OUT.html [WORK_DIR]}
work=${2:-$(dirname "$out")/wasm}
mkdir -p "$work/lib" "$(dirname "$out")"

# em++ runs its tools on node and needs Debian's JavaScript modules (acorn)
# also when the node on PATH is another build.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emxx=${EMXX:-em++}
node=${NODE:-node}

version=$(sed -n 's/^project(tarnel_verb_forms VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
printf '#pragma once\n#define TARNEL_VERSION_STRING "%s"\n' "$version" > "$work/lib/version.h.new"
if ! cmp -s "$work/lib/version.h.new" "$work/lib/version.h"; then
  mv "$work/lib/version.h.new" "$work/lib/version.h"
else
  rm "$work/lib/version.h.new"
fi

exports=_malloc,_free,_tarnel_argument_count,_tarnel_argument,_tarnel_prefix_count,_tarnel_prefix
exports+=,_tarnel_build,_tarnel_segment,_tarnel_stems_new,_tarnel_stems_free,_tarnel_stems_add
exports+=,_tarnel_analysis_new,_tarnel_analyse,_tarnel_analysis_reading

"$emxx" -std=c++20 -O2 -fno-exceptions -fno-rtti \
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror \
  -I"$root" -I"$root/lib/include" -I"$work" -I/usr/include/utf8cpp \
  "$root"/engine/*.cpp "$root/lib/src/c_api.cpp" "$here/reading_layout.cpp" \
  --no-entry -sSTANDALONE_WASM -sALLOW_MEMORY_GROWTH -sEXPORTED_FUNCTIONS="$exports" \
  -o "$work/tarnel.wasm"

"$node" "$here/assemble.mjs" "$work/tarnel.wasm" "$out"
