#!/usr/bin/env bash
# Runs every example of the README's console blocks against the built
# programs and compares what it prints, line for line, so that the README
# cannot drift from the program. In a block, a line "$ COMMAND" is run with
# bash in the repository's root, with the built programs first on PATH; the
# lines after it, up to the next "$ " line or the end of the block, are
# what it must print (stdout; stderr only where the command sends it there).
# A line "<!-- file: PATH -->" before a code block says that the block is
# the file PATH of the repository, which must hold exactly that text.
# With PYTHON_PACKAGE_DIR, commands run "python3" as Debian's /usr/bin/python3
# with the module from that directory; without it, examples that start with
# "python3" are skipped (the module was not built).
# Usage: readme_test.sh README BIN_DIR [PYTHON_PACKAGE_DIR]
set -uo pipefail
readme=$1
bin=$(cd "$2" && pwd)
python_dir=${3:-}
root=$(cd "$(dirname "$readme")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
examples=0
skipped=0
mkdir "$work/python"
ln -s /usr/bin/python3 "$work/python/python3"
python_bin=$work/python
python_path=$python_dir
# pip and Python keep nothing of theirs outside this folder: no cache, no
# per-user site, and no configuration of the user's that could send an
# install elsewhere (user = true in pip.conf, say).
export PIP_CACHE_DIR=$work/pip-cache PYTHONUSERBASE=$work/user-base PIP_USER=0
export PIP_CONFIG_FILE=/dev/null PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
export PYTHONDONTWRITEBYTECODE=1
# Python as the README says to use it: the module installed by its pip
# commands into a fresh virtual environment of the first python3 on PATH,
# from a copy of the tree (pip builds inside the tree it installs). Only
# where no such environment can be made do the examples run in Debian's
# python3 with the built module, and pip commands are skipped.
if [ -n "$python_dir" ] && python3 -m venv "$work/venv" >/dev/null 2>&1; then
  mkdir "$work/tree"
  tar -C "$root" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
    tar -C "$work/tree" -xf -
  root=$work/tree
  # The environment's own bin folder goes on PATH, never a link to its
  # python from elsewhere: Python finds its environment by the pyvenv.cfg
  # beside the folder it was started from, and without it pip installs
  # into the interpreter the environment was made from.
  python_bin=$work/venv/bin
  python_path=
  in_venv=$(PATH="$python_bin:$PATH" python3 -c 'import sys; print(sys.prefix)')
  if [ "$in_venv" != "$work/venv" ]; then
    echo "FAIL readme_test: python3 on the examples' PATH runs in $in_venv, not in the virtual environment $work/venv"
    exit 1
  fi
elif [ -n "$python_dir" ]; then
  echo "readme_test: python3 cannot make a virtual environment: Python examples run in /usr/bin/python3"
  python_dir_only=1
fi

run_example() {  # COMMAND EXPECTED_FILE
  local got
  if [[ "$1" == python3* ]] && [ -z "$python_dir" ]; then
    skipped=$((skipped + 1))
    return
  fi
  if [[ "$1" == "python3 -m pip "* ]] && [ -n "${python_dir_only:-}" ]; then
    skipped=$((skipped + 1))
    return
  fi
  got=$(cd "$root" && PATH="$python_bin:$bin:$PATH" PYTHONPATH="$python_path" bash -c "$1" 2>/dev/null)
  examples=$((examples + 1))
  if [ "$got" != "$(cat "$2")" ]; then
    echo "FAIL README example: \$ $1"
    diff <(cat "$2") <(printf '%s\n' "$got") | head -n 10
    failures=$((failures + 1))
  fi
}

# In the copy, the examples write nothing outside build/ (the real tree,
# used when there is no copy, is not watched: other tests may write there).
outside_build() {
  (cd "$root" && find . -path ./build -prune -o -print | sort)
}
[ "$root" = "$work/tree" ] && outside_build >"$work/tree-files"

in_block=0
command=
file_block=
: >"$work/expected"
while IFS= read -r line; do
  if [ -n "$file_block" ] && [ "$in_block" = 0 ]; then  # the fence after the marker
    in_block=2
    : >"$work/block"
    continue
  fi
  if [ "$in_block" = 2 ]; then
    if [ "$line" = '```' ]; then
      examples=$((examples + 1))
      if ! cmp -s "$work/block" "$root/$file_block"; then
        echo "FAIL README block is not $file_block:"
        diff "$work/block" "$root/$file_block" | head -n 10
        failures=$((failures + 1))
      fi
      in_block=0
      file_block=
    else
      printf '%s\n' "$line" >>"$work/block"
    fi
    continue
  fi
  if [ "$in_block" = 0 ]; then
    [ "$line" = '```console' ] && in_block=1
    if [[ "$line" =~ ^'<!-- file: '(.*)' -->'$ ]]; then
      file_block=${BASH_REMATCH[1]}
    fi
    continue
  fi
  if [ "$line" = '```' ] || [[ "$line" == '$ '* ]]; then
    [ -n "$command" ] && run_example "$command" "$work/expected"
    command=
    : >"$work/expected"
    if [ "$line" = '```' ]; then
      in_block=0
    else
      command=${line#'$ '}
    fi
    continue
  fi
  printf '%s\n' "$line" >>"$work/expected"
done <"$readme"

if [ "$root" = "$work/tree" ] && ! outside_build | diff "$work/tree-files" - >"$work/tree-diff"; then
  echo "FAIL README examples wrote outside build/:"
  grep '^[<>]' "$work/tree-diff" | head -n 10
  failures=$((failures + 1))
fi
[ "$examples" -ge 1 ] || { echo "FAIL no README examples found"; failures=$((failures + 1)); }
if [ "$failures" -ne 0 ]; then
  echo "readme_test: $failures of $examples examples failed"
  exit 1
fi
[ "$skipped" = 0 ] || echo "readme_test: $skipped Python examples skipped: the module was not built"
echo "readme_test: all $examples README examples give what the README shows"
