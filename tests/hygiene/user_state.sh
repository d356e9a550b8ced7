#!/usr/bin/env bash
# What a test run must leave as it found it: the site folders of the
# default interpreters (the first python3 on PATH, and Debian's
# /usr/bin/python3), their per-user site folders, the places under ~/.local
# where an install for one user lands, and pip's cache. The tests work in
# their own temporary folders; a pip that misses its virtual environment
# installs into one of these instead, and nothing else would notice.
# "record" writes the listing before the tests, "compare" lists it again
# after them and fails on any difference, naming it.
# Usage: user_state.sh record|compare FILE
set -uo pipefail
mode=$1
file=$2

listing() {
  local python dirs dir
  for python in python3 /usr/bin/python3; do
    if ! command -v "$python" >/dev/null; then
      echo "$python: none"
      continue
    fi
    # The interpreter's own answer, in the environment the tests get.
    dirs=$(env -u PYTHONPATH "$python" -c 'import site, sys
print(sys.executable)
for path in site.getsitepackages() + [site.getusersitepackages()]:
    print(path)') || { echo "$python: does not start"; continue; }
    echo "$python: $(head -n 1 <<<"$dirs")"
    while IFS= read -r dir; do
      if [ -d "$dir" ]; then
        # Top-level names carry each installed distribution and its
        # version (NAME-VERSION.dist-info), which is what an install changes.
        find "$dir" -mindepth 1 -maxdepth 1 -printf "$dir/%P\n" | sort
      else
        echo "$dir: absent"
      fi
    done < <(tail -n +2 <<<"$dirs" | sort -u)
  done
  # Where `cmake --install --prefix ~/.local` and `pip install --user` write;
  # the rest of ~/.local/share belongs to the desktop, which writes it at
  # any time.
  local local_dirs=(bin lib include share/applications share/man share/icons share/metainfo
    share/tarnel share/doc)
  for dir in "${local_dirs[@]}"; do
    if [ -d "$HOME/.local/$dir" ]; then
      find "$HOME/.local/$dir" -printf '%p %y\n' | sort
    else
      echo "$HOME/.local/$dir: absent"
    fi
  done
  local cache=${PIP_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pip}
  if [ -d "$cache" ]; then
    find "$cache" -printf '%p %y\n' | sort
  else
    echo "$cache: absent"
  fi
}

case "$mode" in
  record)
    mkdir -p "$(dirname "$file")"
    listing >"$file"
    echo "user_state: recorded $(wc -l <"$file") entries of the default interpreters, ~/.local and pip's cache"
    ;;
  compare)
    [ -f "$file" ] || { echo "FAIL user_state: nothing recorded in $file"; exit 1; }
    if ! diff "$file" <(listing) >"$file.diff"; then
      echo "FAIL user_state: the test run changed what it must not touch (< before, > after):"
      cat "$file.diff"
      exit 1
    fi
    echo "user_state: the default interpreters' site folders, ~/.local and pip's cache are as they were"
    ;;
  *)
    echo "usage: user_state.sh record|compare FILE" >&2
    exit 2
    ;;
esac
