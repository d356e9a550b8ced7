#!/usr/bin/env bash
# Uses the built window as a person would: types a stem with non-ASCII
# letters, clicks keypad keys, picks a patient from its list, presses the
# compute button, selects the result line and reads it from the PRIMARY
# selection, then closes the window through the window-manager protocol.
# Usage: end_to_end.sh TARNEL X_WINDOW
set -euo pipefail
tarnel=$1
x_window=$2
title="Tarnel Person Indexation"

work_dir=$(mktemp -d)
tarnel_pid=
cleanup() {
  [ -n "$tarnel_pid" ] && kill "$tarnel_pid" 2>/dev/null || true
  rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
  echo "end_to_end: $*" >&2
  exit 1
}

# Ignored arguments must not reach Tk: -display would send the window nowhere.
"$tarnel" -display nowhere:99 -geometry 10x10 --help 2>"$work_dir/stderr" &
tarnel_pid=$!
. "$(dirname "$0")/window_driver.sh"
wait_for_widgets

click 1
xdotool type --delay 40 "kə"      # ə is not on the keyboard map: xdotool maps it
click 17                           # key ɣ (row 3, column 2)
read -r x y w h <<<"${widgets[5]}"
click_at $((x + w - 6)) $((y + h / 2))   # the patient box's arrow opens its list
xdotool key --delay 40 Down Down Down Down Down Down Down Return   # cə̂, position 7
sleep 0.2
click 8                            # C'est parti !
read -r x y w h <<<"${widgets[9]}"
click_at $((x + w / 2)) $((y + 15)) 3    # triple click on the first line selects it
sleep 0.3
got=$(xclip -o -selection primary)
expected="kʊŋ"
[ "$got" = "$expected" ] || fail "result box shows '$got', expected '$expected'"

# The desktop ties the window to its entry by class, and shows its icon.
window_id=$(xdotool search --name "^$title\$" | head -n 1)
xprop -id "$window_id" WM_CLASS | grep -q '"tarnel", "Tarnel"' ||
  fail "WM_CLASS is $(xprop -id "$window_id" WM_CLASS)"
# Read whole before searching: grep -q would stop reading and, under
# pipefail, xprop's broken pipe would fail the check.
icon=$(xprop -id "$window_id" _NET_WM_ICON)
grep -q 'Icon (64 x 64)' <<<"$icon" || fail "no 64×64 _NET_WM_ICON"

"$x_window" close "$title"
status=0
wait "$tarnel_pid" || status=$?
tarnel_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
if [ -s "$work_dir/stderr" ]; then
  cat "$work_dir/stderr" >&2
  fail "the program wrote to stderr"
fi
echo "end_to_end: typed, clicked, read '$got', closed with status 0"
