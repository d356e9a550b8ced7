"""Decks of `tarnel-forms --expand --format anki`, read as Anki's manual
("Importing", "Text Files", "File Headers") says a text file is read: the
headers are `#key:value` lines at the top; `separator` sets the field
separator, `columns` names the columns separated by it (and so gives their
number), `tags column` and `guid column` point at columns from 1; with
`html:true` every field is HTML; a field that starts with a double quote is
taken as quoted, so no field may hold one raw. Standard library only, so
that it runs in every build, the sanitizer's included.
Usage: python3 anki_deck_test.py TARNEL_FORMS SOURCE_DIR"""
import html
import re
import subprocess
import sys
import unittest
from pathlib import Path

FORMS = SOURCE = None

HEADER_KEYS = ("separator", "html", "tags", "columns", "notetype", "deck", "notetype column",
               "deck column", "tags column", "guid column")
SEPARATORS = {"Comma": ",", "Semicolon": ";", "Tab": "\t", "Space": " ", "Pipe": "|", "Colon": ":"}


def run(args, stdin, status=0):
    done = subprocess.run([FORMS, *args], input=stdin.encode(), capture_output=True, check=False)
    if done.returncode != status:
        raise AssertionError(f"tarnel-forms {' '.join(args)}: status {done.returncode}, "
                             f"wanted {status}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def read_deck(text):
    """The headers and the notes (each a dict from column name to field)."""
    lines = text.split("\n")
    if lines[-1] != "":
        raise AssertionError("the last note has no line feed")
    lines.pop()
    headers = {}
    at = 0
    while at < len(lines) and lines[at].startswith("#"):
        key, colon, value = lines[at][1:].partition(":")
        if not colon or key not in HEADER_KEYS or key in headers:
            raise AssertionError(f"header line {at + 1} is no header Anki knows: {lines[at]!r}")
        headers[key] = value
        if key == "columns" and "separator" not in headers:
            raise AssertionError("#columns comes before #separator names the separator")
        at += 1
    separator = SEPARATORS.get(headers.get("separator"), headers.get("separator"))
    names = headers["columns"].split(separator)
    notes = []
    for number, line in enumerate(lines[at:], at + 1):
        if "\r" in line:
            raise AssertionError(f"line {number} holds a CR")
        fields = line.split(separator)
        if len(fields) != len(names):
            raise AssertionError(f"line {number}: {len(fields)} fields, #columns names {len(names)}")
        for field in fields:
            if field.startswith('"'):
                raise AssertionError(f"line {number}: a field opens with a quote: {field!r}")
        notes.append(dict(zip(names, fields)))
    return headers, names, notes


def fnv1a_guid(stem, agent, patient, prefix):
    """The GUID as the manual page documents it, made here independently."""
    value = 14695981039346656037
    for byte in "\x1f".join((stem, agent, patient, prefix)).encode("utf-8"):
        value = ((value ^ byte) * 1099511628211) % (1 << 64)
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    out = ""
    for _ in range(11):
        value, digit = divmod(value, 62)
        out = digits[digit] + out
    return "tn" + out


def front_parts(note):
    """The stem (with its meaning) and the agent, patient and prefix of a note's front."""
    stem_part, persons = note["Front"].split("<br>")
    match = re.fullmatch(r"agent (.+), patient (.+), (?:no prefix|prefix (.+))", persons)
    if match is None:
        raise AssertionError(f"front {note['Front']!r}")
    agent, patient, prefix = (html.unescape(g or "") for g in match.groups())
    return html.unescape(stem_part), agent, patient, prefix


class Deck(unittest.TestCase):
    def sample_stems(self):
        lines = []
        for name in ("examples/stems.txt", "examples/meanings.txt", "tests/parity/stems.txt"):
            lines += (Path(SOURCE) / name).read_text(encoding="utf-8").splitlines()
        return "\n".join(lines) + "\n"

    def test_headers_and_fields_as_the_manual_reads_them(self):
        out, _ = run(["--expand", "--format", "anki"], "ta\tsee\nkəɣ\n")
        headers, names, notes = read_deck(out)
        self.assertEqual(headers["separator"], "Tab")
        self.assertEqual(headers["html"], "true")
        self.assertEqual(headers["notetype"], "Basic (and reversed card)")
        self.assertEqual(headers["deck"], "Tarnel verbs")
        self.assertEqual(list(headers)[-2:], ["tags column", "guid column"])
        self.assertEqual(names[int(headers["tags column"]) - 1], "Tags")
        self.assertEqual(names[int(headers["guid column"]) - 1], "GUID")
        # The two fields of the note type come first, in its order.
        self.assertEqual(names[:2], ["Front", "Back"])
        # One note per row of --expand, in its order.
        rows, _ = run(["--expand"], "ta\tsee\nkəɣ\n")
        rows = [row.split("\t") for row in rows.splitlines()]
        self.assertEqual(len(notes), len(rows))
        for note, row in zip(notes, rows):
            stem, agent, patient, prefix = front_parts(note)
            self.assertEqual(stem, row[0] + (" (see)" if row[0] == "ta" else ""))
            self.assertEqual((agent, patient, prefix), tuple(row[1:4]))
            form, morphs, gloss, reason = note["Back"].split("<br>")
            self.assertEqual(html.unescape(form), row[4])
            self.assertEqual(html.unescape(morphs).replace("-", "").replace("Ø", ""), row[4])
            self.assertTrue(reason)

    def test_a_named_deck_and_one_prefix(self):
        out, _ = run(["--expand", "--format", "anki", "--deck", "Tarnel::Verbs 1", "--prefix",
                      "næ"], "ta\n")
        headers, _, notes = read_deck(out)
        self.assertEqual(headers["deck"], "Tarnel::Verbs 1")
        self.assertTrue(notes)
        self.assertTrue(all(front_parts(n)[3] == "næ" for n in notes))

    def test_cards_that_teach(self):
        out, _ = run(["--expand", "--format", "anki", "--prefix", "1"], "ta\n")
        _, _, notes = read_deck(out)
        by_persons = {front_parts(n)[1:3]: n for n in notes}
        note = by_persons[("cə̂", "ŋô")]
        form, morphs, gloss, reason = note["Back"].split("<br>")
        self.assertEqual((form, morphs, html.unescape(gloss)), ("utɑŋ", "u-t-ɑŋ", "INV-ta-3>1"))
        self.assertTrue(reason.startswith("inverse: cə̂ acts on ŋô, so u- comes before the stem"),
                        reason)
        self.assertEqual(note["Tags"].split(),
                         ["tarnel::inverse", "tarnel::3>1", "tarnel::no-prefix",
                          "tarnel::ending-ŋ"])
        direct = by_persons[("ŋô", "cə̂")]
        self.assertTrue(direct["Back"].split("<br>")[3].startswith("direct: ŋô acts on cə̂"))

    def test_html_specials_are_escaped(self):
        meaning = "<b>&\"' go"
        out, _ = run(["--expand", "--format", "anki", "--prefix", "3"], f"ta\t{meaning}\n")
        _, _, notes = read_deck(out)
        self.assertTrue(notes)
        for note in notes:
            self.assertTrue(note["Front"].startswith("ta (&lt;b&gt;&amp;&quot;&#39; go)<br>"),
                            note["Front"])
            for name in ("Front", "Back"):
                bare = note[name].replace("<br>", "")
                for special in "<>\"'":
                    self.assertNotIn(special, bare)
                # Every & opens an entity.
                self.assertIsNone(re.search(r"&(?!(amp|lt|gt|quot|#39);)", bare), bare)
            self.assertEqual(front_parts(note)[0], f"ta ({meaning})")
            gloss = html.unescape(note["Back"].split("<br>")[2])
            self.assertIn("<b>&\"'.go", gloss)

    def test_guids_follow_the_documented_hash_and_keep_across_meanings(self):
        stems = self.sample_stems()
        first, _ = run(["--expand", "--format", "anki"], stems)
        _, _, notes = read_deck(first)
        # Another meaning for every stem, and one added: no GUID changes.
        changed = "".join(line.split("\t")[0] + "\tsomething else entirely\n"
                          for line in stems.splitlines() if line)
        second, _ = run(["--expand", "--format", "anki", "--deck", "Other"], changed)
        _, _, again = read_deck(second)
        self.assertNotEqual(first, second)
        self.assertEqual([n["GUID"] for n in notes], [n["GUID"] for n in again])
        for note in notes:
            stem, agent, patient, prefix = front_parts(note)
            stem = stem.split(" (")[0]
            self.assertEqual(note["GUID"], fnv1a_guid(stem, agent, patient, prefix))
            self.assertRegex(note["GUID"], r"^tn[0-9A-Za-z]{11}$")

    def test_guids_are_distinct_over_a_whole_expansion(self):
        stems = self.sample_stems()
        out, _ = run(["--expand", "--format", "anki"], stems)
        _, _, notes = read_deck(out)
        items = {front_parts(n)[:1] + front_parts(n)[1:] for n in notes}
        items = {(s.split(" (")[0], a, p, x) for s, a, p, x in items}
        guids = {n["GUID"] for n in notes}
        # A stem listed twice (with and without a meaning) gives the same
        # items twice, and the same GUIDs: one note for Anki.
        self.assertEqual(len(guids), len(items))
        self.assertGreater(len(guids), 3000)

    def test_tags_agree_with_features(self):
        out, _ = run(["--expand", "--format", "anki"], "kəɣ\n")
        _, _, notes = read_deck(out)
        for note in notes[::37]:
            stem, agent, patient, prefix = front_parts(note)
            words = [stem, agent, patient] + ([prefix] if prefix else [])
            shown, _ = run(["--features", *words], "")
            names = shown.splitlines()[1].split()
            persons = note["Tags"].split()[1]
            self.assertEqual(note["Tags"].split(),
                             [f"tarnel::{names[0]}", persons] + [f"tarnel::{n}" for n in names[1:]])
            self.assertEqual(html.unescape(note["Back"].split("<br>")[3]), shown.splitlines()[2])

    def test_a_bad_line_is_reported_and_the_rest_written(self):
        out, err = run(["--expand", "--format", "anki"], "ta\n\tno stem\nkəɣ\n", status=1)
        _, _, notes = read_deck(out)
        self.assertIn("line 2:", err)
        self.assertEqual({front_parts(n)[0] for n in notes}, {"ta", "kəɣ"})

    def test_usage_errors(self):
        cases = [
            (["--expand", "--deck", "x"], "--deck belongs to --expand --format anki"),
            (["--expand", "--format", "tsv"], "--format with --expand is anki"),
            (["--format", "anki", "ta", "1", "8"], "--format belongs to"),
            (["--expand", "--format", "anki", "--segment"], "--segment with --format anki"),
            (["--expand", "--format", "anki", "--header"], "--header with --format anki"),
            (["--expand", "--format", "anki", "--deck", "a\x1bb"], "control character"),
            (["--features", "--expand"], "excludes"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                out, err = run(args, "ta\n", status=2)
                self.assertEqual(out, "")
                self.assertIn(reason, err)


if __name__ == "__main__":
    FORMS, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=1)
