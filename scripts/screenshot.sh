#!/usr/bin/env bash
# Makes docs/window.png: the window under Xvfb after a stem has been typed
# with the keypad and the compute button pressed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test screenshot
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DTARNEL_TESTS=ON >/dev/null
cmake --build build/test -j "$(nproc)" --target tarnel x_window >/dev/null

unset DISPLAY
scripts/with-display.sh bash -c '
  set -euo pipefail
  title="Tarnel Person Indexation"
  build/test/bin/tarnel &
  pid=$!
  build/test/bin/x_window wait "$title" >/dev/null
  sleep 0.5
  mapfile -t widgets < <(build/test/bin/x_window widgets "$title")
  click() { read -r x y w h <<<"${widgets[$1]}"; xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1; sleep 0.15; }
  click 1; xdotool type --delay 40 "t"; click 23; xdotool type --delay 40 "p"   # tɑp
  read -r x y w h <<<"${widgets[5]}"
  xdotool mousemove --sync $((x + w - 6)) $((y + h / 2)) click 1; sleep 0.2
  xdotool key --delay 40 Down Down Down Down Down Down Down Return; sleep 0.2
  read -r x y w h <<<"${widgets[7]}"
  xdotool mousemove --sync $((x + w - 6)) $((y + h / 2)) click 1; sleep 0.2
  xdotool key --delay 40 Down Down Return; sleep 0.2
  click 8
  xdotool mousemove 600 600; sleep 0.3
  mkdir -p docs
  import -window "$(build/test/bin/x_window wait "$title")" docs/window.png
  kill $pid
'
echo "screenshot.sh: wrote docs/window.png"
