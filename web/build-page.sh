#!/usr/bin/env bash
# Builds the self-contained page OUT.html: the engine and the C interface
# compiled by em++ to WebAssembly (no exceptions, no emscripten JavaScript)
# by the CMake project web/wasm through emscripten's toolchain, in WORK_DIR,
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
mkdir -p "$work" "$(dirname "$out")"

# em++ runs its tools on node and needs Debian's JavaScript modules (acorn)
# also when the node on PATH is another build.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emxx=${EMXX:-em++}
node=${NODE:-node}

version=$(sed -n 1p "$root/VERSION")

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
expat=${TARNEL_EXPAT_SOURCE:-$root/build/deps/expat}
[ -f "$expat/expat/lib/xmlparse.c" ] || "$root/scripts/fetch-expat.sh" "$expat"

# The modules, from the engine and portable groups of lib/sources.txt, with
# their compile and link flags: web/wasm/CMakeLists.txt. Configured again
# every time (quick once configured) so that a change of exports, expat's
# folder or wasm-opt is seen; built again only where a source changed.
# Nothing of the module runs at build time: no emulator for CMake to run.
cmake=${CMAKE:-cmake}
emcc=${EMCC:-${emxx%++}cc}
emscripten=$("$(dirname "$(command -v "$emxx")")/em-config" EMSCRIPTEN_ROOT)
wasm_opt=$(command -v "${WASM_OPT:-wasm-opt}" || true)
"$cmake" -S "$here/wasm" -B "$work" --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$emscripten/cmake/Modules/Platform/Emscripten.cmake" \
  -DCMAKE_CXX_COMPILER="$(command -v "$emxx")" -DCMAKE_C_COMPILER="$(command -v "$emcc")" \
  -DCMAKE_CROSSCOMPILING_EMULATOR= -DTARNEL_EXPAT_SOURCE="$expat" -DTARNEL_WASM_OPT="$wasm_opt" \
  -DTARNEL_PAGE_EXPORTS="$page_exports" -DTARNEL_PACKAGE_EXPORTS="$package_exports" >/dev/null
# Its own jobs, as many as there are cores, whatever make runs this.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
  "$cmake" --build "$work" --parallel "$(nproc 2>/dev/null || echo 2)"

"$node" "$here/assemble.mjs" "$work/tarnel.wasm" "$out"
"$node" "$here/npm/make-package.mjs" "$work/tarnel-package.wasm" "$version" "$package"
