#!/usr/bin/env bash
# Renders both manual pages with man at 80 columns, as a reader sees them on
# Debian, and checks them: groff gives no warning, no line is wider than 80
# columns, and every example of an EXAMPLES section prints what the page
# shows. In the rendered page an example is a line "$ COMMAND"; the lines
# after it, up to the next "$ " line or a blank line, are its stdout. The
# command runs with bash in an empty folder, the built programs first on
# PATH; its output's TABs become the spaces groff makes of them (stops
# every 5 columns, counted in code points) before the comparison.
# Usage: man_test.sh BIN_DIR PAGE...
set -uo pipefail
bin=$(readlink -f "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

as_groff_sets() {  # TABs to spaces at stops of 5 code points; no trailing blanks
  perl -CSD -ne 'chomp; my $o = ""; for my $c (split //) {
    if ($c eq "\t") { $o .= " " x (5 - length($o) % 5) } else { $o .= $c } }
    $o =~ s/\s+$//; print "$o\n"'
}

for page in "$@"; do
  name=$(basename "$page")
  MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$page" 2>"$work/warnings" |
    col -bx >"$work/rendered"
  [ -s "$work/rendered" ] || fail "$name: renders as nothing"
  [ -s "$work/warnings" ] && fail "$name: groff warns: $(head -n 3 "$work/warnings")"
  wide=$(perl -CSD -ne 'chomp; print "$_\n" if length($_) > 80' "$work/rendered")
  [ -z "$wide" ] || fail "$name: lines over 80 columns: $wide"

  # The sections with examples, without the page's indent: EXAMPLES, and
  # PUBLISHING FORMATS where there is one.
  for section in 'PUBLISHING FORMATS' EXAMPLES; do
    sed -n "/^$section\$/,/^[A-Z]/p" "$work/rendered" | sed '1d;$d' | sed 's/^       //'
    echo
  done >"$work/examples"
  examples=0
  command=
  run() {
    [ -z "$command" ] && return
    examples=$((examples + 1))
    mkdir -p "$work/cwd"
    # A blank line ends an example on the page: blank lines that end the
    # output are not compared.
    (cd "$work/cwd" && PATH="$bin:$PATH" bash -c "$command" 2>/dev/null) | as_groff_sets |
      sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$work/got"
    if ! cmp -s "$work/got" "$work/want"; then
      fail "$name: example \$ $command"
      diff "$work/want" "$work/got" | head -n 10 | sed 's/^/  /'
    fi
    command=
  }
  : >"$work/want"
  while IFS= read -r line; do
    if [[ "$line" == '$ '* ]] || [ -z "$line" ]; then
      run
      : >"$work/want"
      [[ "$line" == '$ '* ]] && command=${line#'$ '}
      continue
    fi
    [ -n "$command" ] && printf '%s\n' "$line" | sed 's/\s*$//' >>"$work/want"
  done <"$work/examples"
  run
  echo "$name: rendered at 80 columns, $examples examples checked"
  if grep -q '^EXAMPLES$' "$work/rendered" && [ "$examples" -lt 1 ]; then
    fail "$name: an EXAMPLES section with no example"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "man_test: $failures failure(s)"
  exit 1
fi
echo "man_test: both pages render and every example prints what it shows"
