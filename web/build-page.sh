#!/usr/bin/env bash
# Builds the self-contained page OUT.html: the engine and the C interface
# compiled by em++ to WebAssembly (no exceptions, no emscripten JavaScript),
# then put inline with the page's style and scripts by assemble.mjs; and,
# from the same module and API, the npm package's folder PACKAGE_DIR (made
# into a tarball by `npm pack PACKAGE_DIR`).
# Usage: web/build-page.sh OUT.html [WORK_DIR [PACKAGE_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:?usage: web/build-page.sh OUT.html [WORK_DIR]}
work=${2:-$(dirname "$out")/wasm}
package=${3:-$(dirname "$out")/npm}
mkdir -p "$work/lib" "$(dirname "$out")"

# em++ runs its tools on node and needs Debian's JavaScript modules (acorn)
# also when the node on PATH is another build.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emxx=${EMXX:-em++}
node=${NODE:-node}

version=$(sed -n 1p "$root/VERSION")
printf '#pragma once\n#define TARNEL_VERSION_STRING "%s"\n' "$version" > "$work/lib/version.h.new"
if ! cmp -s "$work/lib/version.h.new" "$work/lib/version.h"; then
  mv "$work/lib/version.h.new" "$work/lib/version.h"
else
  rm "$work/lib/version.h.new"
fi

# The engine's and the library's sources that build without files or
# exceptions: the engine and portable groups of lib/sources.txt, the one
# list every build reads.
library_files=()
while read -r group path; do
  case "$group" in
    engine | portable) library_files+=("$root/$path") ;;
  esac
done < "$root/lib/sources.txt"

# The C functions web/api.js calls, in two modules from the same objects:
# the npm package's has every one; the page's, every byte of which is
# carried inside the page, only those the page's own scripts reach (its copy
# of api.js leaves out the calls that need the others: assemble.mjs).
page_exports=_malloc,_free,_sbrk,_tarnel_string_free,_tarnel_error_last,_tarnel_library_version,_tarnel_menu_argument_count,_tarnel_menu_argument
page_exports+=,_tarnel_menu_prefix_count,_tarnel_menu_prefix,_tarnel_form_build,_tarnel_form_segment,_tarnel_form_render
page_exports+=,_tarnel_stems_new,_tarnel_stems_free,_tarnel_stems_add,_tarnel_stems_count
page_exports+=,_tarnel_stems_add_meaning,_tarnel_stems_add_line,_tarnel_stems_has_meanings
page_exports+=,_tarnel_analysis_new,_tarnel_analysis_read,_tarnel_analysis_read_grouped,_tarnel_analysis_reading
page_exports+=,_tarnel_analysis_stems_text,_tarnel_analysis_meaning
page_exports+=,_tarnel_text_header,_tarnel_text_render,_tarnel_text_footer
page_exports+=,_tarnel_expansion_new,_tarnel_expansion_free,_tarnel_expansion_tsv,_tarnel_paradigm_cell
page_exports+=,_tarnel_form_features,_tarnel_form_feature_names,_tarnel_anki_header,_tarnel_anki_notes,_tarnel_anki_note
page_exports+=,_tarnel_menu_choose,_tarnel_menu_choose_number
page_exports+=,_tarnel_stems_is_lift,_tarnel_lift_new,_tarnel_lift_free,_tarnel_lift_feed
page_exports+=,_tarnel_lift_kept,_tarnel_lift_refused
page_exports+=,_tarnel_speller_new,_tarnel_speller_free,_tarnel_speller_make,_tarnel_speller_aff
page_exports+=,_tarnel_speller_dic,_tarnel_speller_left_out
package_exports=$page_exports,_tarnel_analysis_render,_tarnel_paradigm_grid,_tarnel_paradigm_tsv

# expat, the XML parser the native build links, compiled from Debian's
# source package of it (scripts/fetch-expat.sh, which install-deps.sh web
# runs; here too when the sources are missing) for the page's LIFT lexicons.
# Only what lift.cpp uses: no namespaces; parameter entities and the external
# DTD never read, as the native reader sets them.
expat=${TARNEL_EXPAT_SOURCE:-$root/build/deps/expat}
[ -f "$expat/expat/lib/xmlparse.c" ] || "$root/scripts/fetch-expat.sh" "$expat"
cat > "$work/expat_config.h.new" <<'CONFIG'
#pragma once
#define BYTEORDER 1234
#include <stddef.h>
#define HAVE_ARC4RANDOM_BUF 1
void arc4random_buf(void* buffer, size_t size); /* web/expat_support.c */
#define HAVE_MEMMOVE 1
#define XML_CONTEXT_BYTES 1024
/* upstream's smaller build of its tokenizer: a few kilobytes less */
#define XML_MIN_SIZE 1
#define XML_DTD 1
#define XML_GE 1
/* expat's debugging output, asked for by environment variables, which the
 * page's module has none of: left out, with the printing it would need. */
#include <stdio.h>
#include <stdlib.h>
#define getenv(name) ((char*)0)
#define fprintf(...) 0
CONFIG
if ! cmp -s "$work/expat_config.h.new" "$work/expat_config.h"; then
  mv "$work/expat_config.h.new" "$work/expat_config.h"
else
  rm "$work/expat_config.h.new"
fi

# Optimised for size (-Oz with link-time optimisation and emscripten's small
# allocator): the page's tarnel.build calls per second stay those of -O2,
# whose cost is in the strings JavaScript copies in and out. The module is
# never torn down, so static objects need no destructors. Each source is
# compiled once, as many at a time as there are cores, into LLVM bitcode
# that both links optimise whole.
mkdir -p "$work/objects"
compile() {
  local source=$1 object
  object="$work/objects/$(basename "$(dirname "$source")")_$(basename "${source%.cpp}").o"
  "$emxx" -std=c++20 -Oz -flto -fno-exceptions -fno-rtti -fno-c++-static-destructors \
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror \
    -I"$root" -I"$root/lib/include" -I"$work" -I/usr/include/utf8cpp \
    -I"$expat/expat/lib" -c "$source" -o "$object"
}
# expat's own C, as its maintainers write it: their warnings are not ours.
compile_c() {
  local source=$1
  "${emxx%++}cc" -std=c99 -Oz -flto -I"$work" \
    -w -c "$source" -o "$work/objects/expat_$(basename "${source%.c}").o"
}
export -f compile_c
export -f compile
export emxx root work expat
sources=("${library_files[@]}" "$here/reading_layout.cpp")
expat_sources=("$expat"/expat/lib/{xmlparse,xmlrole,xmltok}.c "$here/expat_support.c")
rm -f "$work"/objects/*.o
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc 2>/dev/null || echo 2)" bash -c 'compile "$0"'
printf '%s\0' "${expat_sources[@]}" | xargs -0 -n 1 -P "$(nproc 2>/dev/null || echo 2)" bash -c 'compile_c "$0"'
objects=("$work"/objects/*.o)

wasm_opt=${WASM_OPT:-wasm-opt}
link() {
  local exports=$1 module=$2
  "$emxx" -Oz -flto "${objects[@]}" --no-entry -sSTANDALONE_WASM -sALLOW_MEMORY_GROWTH \
    -sMALLOC=emmalloc -sEXPORTED_FUNCTIONS="$exports" -o "$module"
  # Another round of binaryen's size passes until nothing changes, after
  # its control flow is flattened and rebuilt by its relooper: about a
  # kilobyte less (half of it once gzipped), the same code and speed.
  if command -v "$wasm_opt" >/dev/null; then
    "$wasm_opt" --flatten --rereloop -Oz -Oz --converge "$module" -o "$module.opt"
    mv "$module.opt" "$module"
  fi
}
link "$page_exports" "$work/tarnel.wasm"
link "$package_exports" "$work/tarnel-package.wasm"

"$node" "$here/assemble.mjs" "$work/tarnel.wasm" "$out"
"$node" "$here/npm/make-package.mjs" "$work/tarnel-package.wasm" "$version" "$package"
