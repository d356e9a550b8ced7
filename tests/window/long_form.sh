#!/usr/bin/env bash
# A 1 MiB stem in the window, as a person would give it: pasted into the
# stem field, a patient picked, the button pressed. The result box must
# hold the whole form: a triple click on its line selects it and the
# PRIMARY selection gives the form tarnel-forms builds, byte for byte. Then
# a short stem replaces it. With --measure, the window is pinged every
# 20 ms around each press and the longest time it left a ping unanswered is
# printed (bench/window_long_stem.sh); the test itself times nothing.
# Usage: long_form.sh TARNEL X_WINDOW TARNEL_FORMS [--measure]
set -euo pipefail
tarnel=$1
x_window=$2
forms=$3
measure=0
[ "${4:-}" = --measure ] && measure=1
title="Tarnel Person Indexation"
bytes=${LONG_STEM_BYTES:-1048576}

work=$(mktemp -d)
tarnel_pid=
xsel_pid=
cleanup() {
  [ -n "$tarnel_pid" ] && kill "$tarnel_pid" 2>/dev/null || true
  [ -n "$xsel_pid" ] && kill "$xsel_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "long_form: $*" >&2
  exit 1
}

head -c "$bytes" < <(yes ta | tr -d '\n') >"$work/stem"
# Its form for ŋô on cə̂, from the command line (a row of --expand: a batch
# row would be over the line limit).
{ cat "$work/stem"; echo; } | "$forms" --expand --prefix 1 |
  LC_ALL=C awk -F '\t' -v a=$'\u014Bo\u0302' -v p=$'c\u0259\u0302' '$2 == a && $3 == p { printf "%s", $5 }' \
    >"$work/want"
[ -s "$work/want" ] || fail "tarnel-forms gave no form"

"$tarnel" &
tarnel_pid=$!
. "$(dirname "$0")/window_driver.sh"
wait_for_widgets

press() {  # press: the button, pinged around with --measure; prints the figure
  if [ "$measure" = 1 ]; then
    "$x_window" ping "$title" "${PING_SECONDS:-4}" >"$work/ping" &
    local ping_pid=$!
    sleep 0.3
    click 8
    wait "$ping_pid"
    cat "$work/ping"
  else
    click 8
  fi
}

# The patient first, while the window is quick: with a megabyte in the stem
# field every redraw of it is slow, and keys sent before the list is up
# would reach the field instead.
read -r x y w h <<<"${widgets[5]}"
click_at $((x + w - 6)) $((y + h / 2))   # the patient box's list: cə̂ is 7 down
sleep 1                                  # the list takes the keys once it is up
xdotool key --delay 40 Down Down Down Down Down Down Down Return
sleep 0.5

# The stem through the clipboard, which xsel holds until the end: it hands
# a megabyte over in increments, which Tk needs (xclip sends it whole).
xsel --nodetach --clipboard --input <"$work/stem" &
xsel_pid=$!
sleep 0.3
click 1
xdotool key ctrl+v
sleep 4
long_ms=$(press)
# A loaded machine may take long to paint a megabyte: the box is read again
# until it holds the form (a triple click selects its line), for up to a
# minute; only the last reading counts. Every tenth reading presses the
# button again, in case the press came before the paste was complete.
read -r x y w h <<<"${widgets[9]}"
for try in $(seq 60); do
  sleep 1
  if [ $((try % 10)) -eq 0 ]; then
    click 8
    read -r x y w h <<<"${widgets[9]}"
  fi
  click_at $((x + w / 2)) $((y + 15)) 3
  xclip -o -selection primary >"$work/got" 2>/dev/null || : >"$work/got"
  cmp -s <(tr -d '\n' <"$work/got") "$work/want" && break
done
[ -s "$work/got" ] || fail "nothing selected in the result box"
if ! cmp -s <(tr -d '\n' <"$work/got") "$work/want"; then
  fail "the selected result is $(wc -c <"$work/got") bytes, $(head -c 40 "$work/got")…; want $(wc -c <"$work/want") bytes"
fi

# A short stem over the long one (select all, delete, type): the box shows
# its form.
click 1
xdotool key ctrl+slash
sleep 0.5
xdotool key BackSpace
sleep 0.5
xdotool type --delay 40 "ta"
sleep 0.5
short_ms=$(press)
read -r x y w h <<<"${widgets[9]}"
got=
for _ in $(seq 30); do
  sleep 0.5
  click_at $((x + w / 2)) $((y + 15)) 3
  got=$(xclip -o -selection primary 2>/dev/null | head -c 60)
  [ "$got" = "tɑŋ" ] && break
done
[ "$got" = "tɑŋ" ] || fail "after a short stem the box shows '$got…', want 'tɑŋ'"

"$x_window" close "$title"
wait "$tarnel_pid" || fail "exit status $? after closing the window"
tarnel_pid=
if [ "$measure" = 1 ]; then
  echo "a $bytes-byte stem: the press left the window unanswered for at most $long_ms ms;" \
    "the next press (a short stem) $short_ms ms"
fi
echo "long_form: the whole form of a $bytes-byte stem was selected from the box"
