#!/usr/bin/env bash
# How long a press leaves the window unanswered with a long stem: the window
# test's walk (a stem pasted, a patient picked, the button pressed, then a
# short stem) with the window pinged every 20 ms around each press.
# Usage: window_long_stem.sh TARNEL X_WINDOW TARNEL_FORMS   (needs a display)
set -euo pipefail
here=$(dirname "$0")
# sed, not head: head would leave as soon as the figure came, and the test's
# next line would then die of SIGPIPE and stop the script (pipefail).
for bytes in 65536 524288 1048576; do
  LONG_STEM_BYTES=$bytes "$here/../tests/window/long_form.sh" "$@" --measure | sed -n 1p
done
