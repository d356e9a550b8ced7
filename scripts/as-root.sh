#!/usr/bin/env bash
# Runs a command as root: directly when already root (a container, say,
# where there is no sudo), through sudo otherwise.
# Usage: scripts/as-root.sh COMMAND [ARGS...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec "$@"
fi
command -v sudo >/dev/null || { echo "as-root: not root, and sudo is not installed" >&2; exit 1; }
exec sudo "$@"
