#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [run|test|bench|screenshot|package|web]...   (run is always included)
# web: emscripten, node and Chromium for the browser page and its tests, and
# the tests' npm packages at the versions of tests/web/package-lock.json and
# the page's scheduler at that of web/fsrs/package-lock.json.
set -euo pipefail

run_packages=(cmake g++ make pkg-config tk-dev tcl-dev libutfcpp-dev libcli11-dev libutf8proc-dev libexpat1-dev fonts-liberation)
# libminizip-dev: the spelling dictionary's packages (.oxt, .xpi) are zip files.
run_packages+=(libminizip-dev)
test_packages=(clang libclang-rt-14-dev libgtest-dev libgmock-dev xvfb xdotool xclip time
  lintian desktop-file-utils appstream dpkg-dev file man-db bsdextrautils xsel
  libx11-dev x11-utils xauth
  pybind11-dev python3-dev python3-pytest gcc
  python3-build python3-venv python3-wheel python3-setuptools python3-pybind11 python3-pip python3-mypy
  python3-wheel-whl python3-setuptools-whl
  texlive-xetex texlive-latex-extra texlive-humanities fonts-dejavu-core
  libxml2-utils hunspell hunspell-tools)
bench_packages=(libbenchmark-dev tk8.6 xvfb libx11-dev time xdotool xclip xsel pybind11-dev python3-dev)
screenshot_packages=(imagemagick xdotool xvfb libx11-dev)
package_packages=(dpkg-dev file pybind11-dev python3-dev)
web_packages=(emscripten chromium)
# poppler-utils: the page test reads its printed sheets (PDF) page by page.
web_packages+=(poppler-utils)
# esbuild minifies the page's scripts and style.
web_packages+=(esbuild)
# zopfli gzips the page's copy of the module smaller than zlib does.
web_packages+=(zopfli)
# dpkg-dev unpacks Debian's source package of expat, which the page's
# module compiles for LIFT lexicons (scripts/fetch-expat.sh).
web_packages+=(dpkg-dev)
web=0

wanted=("${run_packages[@]}")
for group in "$@"; do
  case "$group" in
    run) ;;
    test) wanted+=("${test_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    screenshot) wanted+=("${screenshot_packages[@]}") ;;
    package) wanted+=("${package_packages[@]}") ;;
    web)
      web=1
      wanted+=("${web_packages[@]}")
      # Any node and npm will do (emscripten brings Debian's node).
      command -v node >/dev/null || wanted+=(nodejs)
      command -v npm >/dev/null || wanted+=(npm)
      ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$web" = 1 ]; then
  root="$(cd "$(dirname "$0")/.." && pwd)"
  # expat's C sources for the page, once.
  "$(dirname "$0")/fetch-expat.sh" "$root/build/deps/expat"
  # The browser tests' npm packages, and the page's scheduler (web/fsrs,
  # bundled into the page), again only when a lock file changed.
  for folder in tests/web web/fsrs; do
    if ! cmp -s "$root/$folder/package-lock.json" "$root/$folder/node_modules/.tarnel-lock"; then
      echo "install-deps: npm ci in $folder"
      (cd "$root/$folder" && npm ci --no-audit --no-fund --loglevel=error)
      cp "$root/$folder/package-lock.json" "$root/$folder/node_modules/.tarnel-lock"
    fi
  done
fi
