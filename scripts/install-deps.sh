#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [run|test|bench|screenshot|package]...   (run is always included)
set -euo pipefail

run_packages=(cmake g++ make pkg-config tk-dev tcl-dev libutfcpp-dev libcli11-dev libutf8proc-dev fonts-liberation)
test_packages=(clang libclang-rt-14-dev libgtest-dev libgmock-dev xvfb xdotool xclip time
  lintian desktop-file-utils appstream dpkg-dev file man-db bsdextrautils xsel
  libx11-dev x11-utils xauth)
bench_packages=(libbenchmark-dev tk8.6 xvfb libx11-dev time xdotool xclip xsel)
screenshot_packages=(imagemagick xdotool xvfb libx11-dev)
package_packages=(dpkg-dev file)

wanted=("${run_packages[@]}")
for group in "$@"; do
  case "$group" in
    run) ;;
    test) wanted+=("${test_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    screenshot) wanted+=("${screenshot_packages[@]}") ;;
    package) wanted+=("${package_packages[@]}") ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
