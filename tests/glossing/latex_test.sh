#!/usr/bin/env bash
# The gb4e and expex outputs typeset by XeLaTeX, as their opening comment
# says (fontspec, DejaVu Serif for the IPA letters): the README's story
# with translations, a text of LaTeX's special characters and one of
# control characters must compile with no error and no "Missing character"
# in the log. Exits 77 (skipped), naming what is missing, only when TeX
# Live or the font is not installed (scripts/install-deps.sh test installs
# them).
# Usage: latex_test.sh TARNEL_FORMS SOURCE_DIR
set -uo pipefail
forms=$(readlink -f "$1")
root=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

missing=()
command -v xelatex >/dev/null || missing+=("xelatex (texlive-xetex)")
command -v kpsewhich >/dev/null && {
  [ -n "$(kpsewhich gb4e.sty)" ] || missing+=("gb4e.sty (texlive-latex-extra)")
  [ -n "$(kpsewhich expex.sty)" ] || missing+=("expex.sty (texlive-humanities)")
}
# grep reads to the end: with -q it would stop early, fc-list would die of
# SIGPIPE and pipefail would call the font missing.
fc-list 2>/dev/null | grep 'DejaVu Serif' >/dev/null || missing+=("DejaVu Serif (fonts-dejavu-core)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "latex_test: skipped, not installed: ${missing[*]}"
  exit 77
fi

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
# Control characters (ESC, BEL, NUL, DEL, U+0085, a lone CR, FF, U+009B) in
# the text and the translation, which XeLaTeX refuses raw, and a line that
# is only a translation (an example of its own).
printf 'ta\033]0;PWN\007 kun\000\177.\tI\302\205see\015\\ge EVIL\nta \015\\ge EVIL\302\233 kun\014\n\tonly this\n' \
  >"$work/controls.txt"
texts=("$root/tests/glossing/formats/story_translated.txt" "$root/tests/glossing/formats/escaping.txt"
  "$work/controls.txt")
for format in gb4e expex; do
  # The body as the program writes it, in the preamble its comment names.
  : >"$work/body-$format.tex"
  for text in "${texts[@]}"; do
    "$forms" --analyse --text --format "$format" --translations --stems "$root/examples/meanings.txt" \
      <"$text" >>"$work/body-$format.tex"
  done
  preamble=$(sed -n 's/^%   //p' "$work/body-$format.tex" | sort -u)
  grep -q 'fontspec' <<<"$preamble" && grep -q "usepackage{$format}" <<<"$preamble" ||
    fail "$format: the opening comment names no preamble: $(head -n 8 "$work/body-$format.tex")"
  {
    echo '\documentclass{article}'
    sed -n 's/^%   //p' "$work/body-$format.tex" | awk '!seen[$0]++'
    echo '\begin{document}'
    echo "\\input{body-$format}"
    echo '\end{document}'
  } >"$work/doc-$format.tex"
  (cd "$work" && xelatex -interaction=nonstopmode -halt-on-error "doc-$format.tex" >/dev/null 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "$format: xelatex failed ($status): $(grep -A 3 '^!' "$work/doc-$format.log" | head -n 8)"
  grep -q 'Missing character' "$work/doc-$format.log" &&
    fail "$format: $(grep -m 3 'Missing character' "$work/doc-$format.log")"
  grep -q '^!' "$work/doc-$format.log" && fail "$format: an error in the log"
  [ -s "$work/doc-$format.pdf" ] || fail "$format: no PDF"
done

if [ "$failures" -ne 0 ]; then
  echo "latex_test: $failures failure(s)"
  exit 1
fi
echo "latex_test: gb4e and expex compile with XeLaTeX, every character found"
