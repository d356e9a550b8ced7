#!/usr/bin/env bash
# Every face reaches the engine only through the library: no source of a
# face includes a header of engine/ or of another face's folder. A face may
# include <tarnel/...>, its own headers and system headers. The public
# headers are the library's own: no engine header is among them, so a face
# that named one would not compile.
# Usage: face_includes_test.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: face_includes_test.sh SOURCE_DIR}
cd "$root" || exit 1

# The faces, each checked.
checked=(cli window python web)
# The fuzzer and the benchmarks check and time the engine itself, as its
# own tests do: they may include engine/ and the tests' shared helpers
# (tests/support/), but no face's folder.
engine_programs=(fuzz bench)
# Not yet on the library alone: none now. A face added later that still
# reaches past the library goes here until it is rewired.
not_yet=()
folders=(engine lib cli window python web fuzz bench tests)

failures=0
scan() {
  local face=$1 strict=$2 allowed=${3:-} found=0
  while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"${hit#*:*:}")
    top=${header%%/*}
    [ "$top" = "$header" ] && continue  # a header beside the source, or a system one
    [ "$top" = "$face" ] && continue
    [ -n "$allowed" ] && [ "$top" = "$allowed" ] && continue
    [ -n "$allowed" ] && [[ "$header" == tests/support/* ]] && continue
    for folder in "${folders[@]}"; do
      if [ "$top" = "$folder" ]; then
        echo "$file includes $header"
        found=$((found + 1))
      fi
    done
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$face" \
             --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp')
  if [ "$strict" = 1 ]; then
    failures=$((failures + found))
  elif [ "$found" -gt 0 ]; then
    echo "($face is not yet on the library alone: $found include(s) above not counted)"
  fi
}

for face in "${checked[@]}"; do scan "$face" 1; done
for program in "${engine_programs[@]}"; do scan "$program" 1 engine; done
for face in "${not_yet[@]}"; do scan "$face" 0; done
if [ "$failures" -gt 0 ]; then
  echo "face_includes_test: $failures include(s) reach past the library"
  exit 1
fi
echo "face_includes_test: ${checked[*]} include only <tarnel/...> and their own headers;" \
  "${engine_programs[*]} the engine's besides"
