# Driving the real window through X: where its widgets are, and clicks on
# them. Sourced by the window tests, which set x_window and title and
# define fail.

# Waits for the window and fills `widgets` with its 25 widgets ("x y w h"
# each) in creation order: 0 stem label, 1 stem field, 2-3 agent, 4-5
# patient, 6-7 prefix, 8 compute button, 9 result box, 10-24 keys row by
# row. The top level is mapped before the grid has made all its widgets'
# windows, hence the second wait.
wait_for_widgets() {
  "$x_window" wait "$title" >/dev/null || fail "the window never appeared"
  for _ in $(seq 50); do
    mapfile -t widgets < <("$x_window" widgets "$title")
    [ ${#widgets[@]} -ge 25 ] && break
    sleep 0.1
  done
  [ ${#widgets[@]} -eq 25 ] || fail "expected 25 widgets, found ${#widgets[@]}"
}

click_at() {  # click_at X Y [COUNT]
  xdotool mousemove --sync "$1" "$2" click --repeat "${3:-1}" --delay 80 1
  sleep 0.2
}

click() {  # click WIDGET_INDEX: in its middle
  read -r x y w h <<<"${widgets[$1]}"
  click_at $((x + w / 2)) $((y + h / 2))
}
