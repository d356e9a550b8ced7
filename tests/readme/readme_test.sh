#!/usr/bin/env bash
# Runs every example of a page of the documentation (the README, or a page
# under docs/) against the built programs and compares what it prints, line
# for line, so that the page cannot drift from the program. In a block, a
# line "$ COMMAND" is run with bash, with the built programs first on PATH;
# the lines after it, up to the next "$ " line or the end of the block, are
# what it must print (stdout; stderr only where the command sends it there).
# A line "<!-- file: PATH -->" before a code block says that the block is
# the file PATH of the repository, which must hold exactly that text.
#
# The commands run in a copy of the repository (without build/, .git and
# node_modules), and must write nothing outside its build/; with --scratch,
# for a page whose commands write files where they run, in a scratch folder
# holding a copy of examples/ alone.
#
# With PYTHON_PACKAGE_DIR, a page that installs the module with
# "$ python3 -m pip ..." commands runs "python3" as a fresh virtual
# environment of the first python3 on PATH, and its pip commands install
# the module there; any other page runs "python3" as Debian's
# /usr/bin/python3 with the module from that directory. Without it,
# examples that start with "python3" are skipped (the module was not built).
# Usage: readme_test.sh [--scratch] SOURCE_DIR PAGE BIN_DIR [PYTHON_PACKAGE_DIR]
# (PAGE relative to SOURCE_DIR: README.md, docs/python.md, ...)
set -uo pipefail
scratch=
if [ "${1:-}" = --scratch ]; then
  scratch=1
  shift
fi
source_dir=$(cd "$1" && pwd)
page=$2
bin=$(cd "$3" && pwd)
python_dir=${4:-}
readme=$source_dir/$page
[ -f "$readme" ] || { echo "FAIL readme_test: no page $readme"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/tree
mkdir "$root"
if [ -n "$scratch" ]; then
  cp -r "$source_dir/examples" "$root/examples"
else
  tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
    tar -C "$root" -xf -
fi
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
# Python as the page says to use it: the module installed by its pip
# commands into a fresh virtual environment of the first python3 on PATH,
# in the copy of the tree (pip builds inside the tree it installs). Only
# where no such environment can be made do the examples run in Debian's
# python3 with the built module, and pip commands are skipped.
if [ -n "$python_dir" ] && [ -z "$scratch" ] && grep -q '^\$ python3 -m pip ' "$readme" &&
  python3 -m venv "$work/venv" >/dev/null 2>&1; then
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
  grep -q '^\$ python3 -m pip ' "$readme" &&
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
    echo "FAIL $page example: \$ $1"
    diff <(cat "$2") <(printf '%s\n' "$got") | head -n 10
    failures=$((failures + 1))
  fi
}

# In the copy of the tree, the examples write nothing outside build/.
outside_build() {
  (cd "$root" && find . -path ./build -prune -o -print | sort)
}
[ -z "$scratch" ] && outside_build >"$work/tree-files"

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
      if ! cmp -s "$work/block" "$source_dir/$file_block"; then
        echo "FAIL $page: block is not $file_block:"
        diff "$work/block" "$source_dir/$file_block" | head -n 10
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

if [ -z "$scratch" ] && ! outside_build | diff "$work/tree-files" - >"$work/tree-diff"; then
  echo "FAIL $page: examples wrote outside build/:"
  grep '^[<>]' "$work/tree-diff" | head -n 10
  failures=$((failures + 1))
fi
[ "$examples" -ge 1 ] || { echo "FAIL $page: no examples found"; failures=$((failures + 1)); }
if [ "$failures" -ne 0 ]; then
  echo "readme_test: $page: $failures of $examples examples failed"
  exit 1
fi
[ "$skipped" = 0 ] || echo "readme_test: $page: $skipped Python examples skipped: the module was not built"
echo "readme_test: $page: all $examples examples give what the page shows"
