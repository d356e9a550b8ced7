#!/usr/bin/env bash
# Installs what is missing, builds both programs, says where they are, and
# opens the window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh
exec build/run/bin/tarnel
