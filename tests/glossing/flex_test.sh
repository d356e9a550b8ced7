#!/usr/bin/env bash
# FLEx's two formats through the built program: FLExText out (--format
# flextext) for the README's story and a hostile text against golden files,
# every output well-formed (xmllint) and of the interlinear schema's
# structure (flextext_check.py), the languages chosen, invalid UTF-8
# refused; and LIFT in (--stems FILE.lift): a lexicon of several languages,
# senses and categories with entries refused, the same readings as the TAB
# list of the same stems and meanings, a malformed file, and a file of
# nested entities refused at once in bounded memory. With the Python
# package's folder, render("flextext") gives the same bytes, and StemList
# reads the lexicon as the command line does.
# Usage: flex_test.sh TARNEL_FORMS SOURCE_DIR [PYTHON_PACKAGE_DIR] [--update]
set -uo pipefail
forms=$(readlink -f "$1")
root=$(readlink -f "$2")
package=${3:-}
update=${4:-}
[ "$package" = --update ] && { update=--update; package=; }
here=$root/tests/glossing
golden=$here/formats
lift=$here/lift
check=$here/flextext_check.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root" || exit 1
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
command -v xmllint >/dev/null || { echo "FAIL xmllint is missing (Debian: libxml2-utils)"; exit 1; }
stems=examples/meanings.txt

# xml NAME [UNDECIDED]: well-formed, and of the schema's structure.
xml() {
  xmllint --noout "$work/$1" 2>"$work/$1.lint" || fail "$1: xmllint: $(head -n 3 "$work/$1.lint")"
  if [ -n "${2:-}" ]; then
    python3 "$check" "$work/$1" --want-undecided "$2" || fail "$1: not of the schema's structure"
  else
    python3 "$check" "$work/$1" || fail "$1: not of the schema's structure"
  fi
}

# golden NAME STATUS UNDECIDED ARGS... < INPUT: stdout is formats/NAME byte
# for byte, and stderr counts the undecided words.
golden() {
  local name=$1 want_status=$2 undecided=$3
  shift 3
  "$forms" --analyse --text --format flextext "$@" >"$work/$name" 2>"$work/$name.err"
  local status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status (want $want_status): $(cat "$work/$name.err")"
  if [ "$update" = --update ]; then
    cp "$work/$name" "$golden/$name"
  elif ! cmp -s "$work/$name" "$golden/$name"; then
    fail "$name differs from formats/$name"
    diff "$golden/$name" "$work/$name" | head -n 10 | sed 's/^/  /'
  fi
  xml "$name" "$undecided"
  local words="$undecided words"
  [ "$undecided" = 1 ] && words="1 word"
  if [ "$undecided" = 0 ]; then
    ! grep -q "left for --readings" "$work/$name.err" || fail "$name: stderr counts words: $(cat "$work/$name.err")"
  else
    grep -qx "tarnel-forms: $words left for --readings to decide (several analyses, or none)" \
      "$work/$name.err" || fail "$name: stderr does not count $words: $(cat "$work/$name.err")"
  fi
}

# The story (pst has no reading, kun several: status 1), with translations,
# without a list (a stem known only as a set), and the hostile text: XML's
# specials, control characters in the text and its translation, an
# ambiguous word, a word with no reading, a number, a blank line.
golden story.flextext 1 3 --stems "$stems" <examples/story.txt
golden translated.flextext 1 3 --translations --stems "$stems" <"$golden/story_translated.txt"
golden story_nolist.flextext 0 4 <examples/story.txt
golden hostile.flextext 1 4 --translations --stems "$stems" <"$golden/hostile_flextext.txt"
golden languages.flextext 1 3 --translations --language tnl --gloss-language fr \
  --translation-language de --stems "$stems" <"$golden/story_translated.txt"

# What the goldens must hold, so that an update cannot bless a wrong one.
story=$work/story.flextext
grep -qF '<morphemes analysisStatus="guess">' "$story" || fail "story: no guessed morphemes"
python3 - "$story" <<'PY' || fail "story: the first word is not cut as næ-t-ɑŋ, ORI-see-1>3"
import sys, xml.etree.ElementTree as ET
word = ET.parse(sys.argv[1]).find(".//word")
morphs = [(m.get("type"), [(i.get("type"), i.text) for i in m]) for m in word.iter("morph")]
want = [("prefix", [("txt", "Næ"), ("cf", "næ"), ("gls", "ORI")]),
        ("stem", [("txt", "t"), ("cf", "ta"), ("gls", "see")]),
        ("suffix", [("txt", "ɑŋ"), ("cf", "ɑŋ"), ("gls", "1>3")])]
sys.exit(0 if morphs == want else print(morphs) or 1)
PY
python3 - "$work/hostile.flextext" <<'PY' || fail "hostile: the texts are not as written, escaped"
import sys, xml.etree.ElementTree as ET
phrase = ET.parse(sys.argv[1]).find(".//phrase")
items = {i.get("type"): i.text for i in phrase.findall("item")}
assert items["txt"] == 'Nætɑŋ & <kun> "tɑŋ"\\x1B[31m kukəɣ\\x01.', items
assert items["gls"] == 'He sees it & <goes> "out"\\x7F\\u0085.', items
PY
grep -qF '<language lang="tnl" vernacular="true"/>' "$work/languages.flextext" &&
  grep -qF '<item type="gls" lang="fr">ORI</item>' "$work/languages.flextext" &&
  grep -qF '<item type="gls" lang="de">' "$work/languages.flextext" &&
  grep -qF '<language lang="de"/>' "$work/languages.flextext" ||
  fail "languages: --language, --gloss-language or --translation-language not followed"

# Invalid UTF-8 is refused as in every format, and the file stays whole.
printf 'kukəɣ\n\xff\xfe\nkun\n' | "$forms" --analyse --text --format flextext >"$work/bad.flextext" 2>"$work/bad.err"
[ $? = 1 ] || fail "invalid UTF-8: status not 1"
grep -q "line 2: .*UTF-8" "$work/bad.err" || fail "invalid UTF-8 not named: $(cat "$work/bad.err")"
xml bad.flextext

# Usage errors.
for args in "--language bad_code --format flextext" "--gloss-language é --format flextext" \
  "--language tnl" "--lift-category Verb --format flextext"; do
  # shellcheck disable=SC2086
  echo ta | "$forms" --analyse --text $args >/dev/null 2>"$work/usage.err"
  [ $? = 2 ] || fail "$args: not a usage error: $(cat "$work/usage.err")"
done

# Python's render gives the same bytes as the command line.
if [ -n "$package" ]; then
  for name in story translated hostile; do
    input=examples/story.txt translations=False
    [ "$name" = translated ] && input=$golden/story_translated.txt translations=True
    [ "$name" = hostile ] && input=$golden/hostile_flextext.txt translations=True
    PYTHONPATH=$package python3 - "$input" "$translations" "$work/$name.py" <<'PY' || fail "python: render failed"
import sys, tarnel
text = open(sys.argv[1], encoding="utf-8").read()
stems = tarnel.StemList("examples/meanings.txt")
glossed = tarnel.gloss_text(text, stems, translations=sys.argv[2] == "True")
open(sys.argv[3], "w", encoding="utf-8", newline="").write(glossed.render("flextext"))
PY
    cmp -s "$work/$name.py" "$work/$name.flextext" || fail "python: render(\"flextext\") of $name differs"
  done
fi

# LIFT in. The lexicon read with each choice of languages and category: the
# stems and meanings kept, through --analyse's TSV, and each refusal named.
lift_rows() {  # NAME ARGS...: the stem and meaning columns of every reading, once each
  local name=$1
  shift
  "$forms" --analyse --text --tsv --stems "$lift/lexicon.lift" "$@" <"$lift/words.txt" \
    >"$work/$name.tsv" 2>"$work/$name.err"
  cut -f 5,9 "$work/$name.tsv" | sort -u | grep -v '^	' >"$work/$name.kept"
}
lift_rows tnl --language tnl
printf 'kəɣ\tgo out\nsə\t\nta\tsee; look at\ntap\tknock\n' >"$work/want"
cmp -s "$work/tnl.kept" "$work/want" || { fail "LIFT --language tnl: stems and meanings"; diff "$work/want" "$work/tnl.kept"; }
cat >"$work/want.err" <<WANT
tarnel-forms: $lift/lexicon.lift: line 42: entry "only_ipa_5": no lexical unit in "tnl"
tarnel-forms: $lift/lexicon.lift: line 46: entry "tab_6": a stem cannot hold a TAB: its rows would have more fields
tarnel-forms: $lift/lexicon.lift: line 50: entry "gone_7": marked deleted
tarnel-forms: $lift/lexicon.lift: line 53: an entry with no id: no lexical unit in "tnl"
WANT
cmp -s "$work/tnl.err" "$work/want.err" || { fail "LIFT refusals"; diff "$work/want.err" "$work/tnl.err"; }
lift_rows fr --language tnl --gloss-language fr
printf 'kəɣ\t\nsə\t\nta\tvoir\ntap\t\n' >"$work/want"
cmp -s "$work/fr.kept" "$work/want" || { fail "LIFT --gloss-language fr"; diff "$work/want" "$work/fr.kept"; }
lift_rows verb --language tnl --lift-category Verb
printf 'kəɣ\tgo out\nta\tsee; look at\ntap\thit\n' >"$work/want"
cmp -s "$work/verb.kept" "$work/want" || { fail "LIFT --lift-category Verb"; diff "$work/want" "$work/verb.kept"; }
# Without --language, each entry's first form: ta's is tʰa, so tɑŋ has no reading.
lift_rows first
printf 'kəɣ\tgo out\nsə\t\ntap\tknock\n' >"$work/want"
cmp -s "$work/first.kept" "$work/want" || { fail "LIFT without --language: not each entry's first form"; diff "$work/want" "$work/first.kept"; }
lift_rows none --language xx --lift-category Adverb
grep -q 'no entry has a sense of category "Adverb"' "$work/none.err" || fail "LIFT: an unused category not reported"

# The same readings as the TAB list of the same stems and meanings, in every
# format; a file whose root is lift is read as LIFT whatever its name.
printf 'ta\tsee; look at\nkəɣ\tgo out\ntap\tknock\nsə\n' >"$work/same.txt"
cp "$lift/lexicon.lift" "$work/lexicon.xml"
for format in tsv interlinear flextext; do
  "$forms" --analyse --text --format "$format" --stems "$work/same.txt" --language tnl <examples/story.txt >"$work/tab.$format" 2>/dev/null
  "$forms" --analyse --text --format "$format" --stems "$work/lexicon.xml" --language tnl \
    <examples/story.txt >"$work/lift.$format" 2>/dev/null
  cmp -s "$work/tab.$format" "$work/lift.$format" || fail "LIFT and TAB list differ in --format $format"
done

# A malformed lexicon: the fault named with its line, what came before kept;
# a root other than lift refused.
head -n 33 "$lift/lexicon.lift" >"$work/cut.lift"
printf '<entry id="x"><lexical-unit><form lang="tnl"><text>sə</form></lexical-unit></entry>\n' >>"$work/cut.lift"
"$forms" --analyse --tsv --stems "$work/cut.lift" --language tnl kukəɣ >"$work/cut.tsv" 2>"$work/cut.err"
[ $? = 1 ] || fail "malformed LIFT: status not 1"
grep -q "cut.lift: line 34: not well-formed XML: mismatched tag" "$work/cut.err" || fail "malformed LIFT: $(cat "$work/cut.err")"
grep -q "go out" "$work/cut.tsv" || fail "malformed LIFT: the entries before the fault are lost"
printf '<?xml version="1.0"?>\n<html><entry/></html>\n' >"$work/page.lift"
"$forms" --analyse --stems "$work/page.lift" ta >/dev/null 2>"$work/page.err"
grep -q "not a LIFT lexicon: its root element is <html>" "$work/page.err" || fail "a root other than lift: $(cat "$work/page.err")"

# Nested entities (a billion of them from a few hundred bytes) are refused at
# the first declaration: at once, in little memory.
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE lift ['
  echo '<!ENTITY a0 "ha">'
  for i in 1 2 3 4 5 6 7 8 9; do echo "<!ENTITY a$i \"&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));&a$((i - 1));\">"; done
  echo ']>'
  echo '<lift version="0.13"><entry id="e"><lexical-unit><form lang="tnl"><text>&a9;</text></form></lexical-unit></entry></lift>'
} >"$work/laughs.lift"
start=$(date +%s)
/usr/bin/time -f %M -o "$work/laughs.kib" "$forms" --analyse --stems "$work/laughs.lift" ta >/dev/null 2>"$work/laughs.err"
[ $(($(date +%s) - start)) -le 5 ] || fail "entities: not refused at once"
grep -q "line 3: entity declarations are refused" "$work/laughs.err" || fail "entities: $(cat "$work/laughs.err")"
kib=$(tail -n 1 "$work/laughs.kib")
# A sanitized build's shadow memory is no measure; its own bound is far off.
[ "$kib" -le 65536 ] || fail "entities: peak ${kib} KiB"

if [ -n "$package" ]; then
  PYTHONPATH=$package python3 - "$lift/lexicon.lift" "$work/tnl.kept" <<'PY' || fail "python: StemList of the lexicon"
import sys, warnings, tarnel
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    stems = tarnel.StemList(sys.argv[1], language="tnl")
rows = tarnel.gloss_text("tɑŋ kukəɣ", stems).render("tsv")
assert "see; look at" in rows and "go out" in rows, rows
assert any('entry "tab_6"' in str(w.message) for w in caught), [str(w.message) for w in caught]
PY
fi

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "flex: every check passed"
