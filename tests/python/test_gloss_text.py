"""gloss_text: running text per line and word, rendered byte for byte as
`tarnel-forms --analyse --text` renders it."""
import os

import pytest

import tarnel
from table import check_persons, menu_persons

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
STORY = os.path.join(ROOT, "examples", "story.txt")
MEANINGS = os.path.join(ROOT, "examples", "meanings.txt")

# Texts that exercise the line reader and the tokenizer: the README's story,
# blank and CR-ended lines, a byte-order mark, capitals, control characters
# (escaped for a person, exact in TSV), hyphens and apostrophes, no final LF.
with open(STORY, encoding="utf-8") as story_file:
    STORY_TEXT = story_file.read()
TEXTS = [
    STORY_TEXT,
    "\ufeffNutɑŋ kun.\r\n\n\nte nætɑŋ",
    "Ta-kun ta'kun\tnutɑŋ\x1b]0;x\x07 kun\u0085",
    "",
]
RENDERINGS = [
    ("interlinear", [], {}),
    ("interlinear", ["--width", "40"], {"width": 40}),
    ("tsv", ["--tsv"], {}),
    ("tsv", ["--tsv", "--segment", "--header"], {"segment": True, "header": True}),
]


@pytest.mark.parametrize("with_list", [False, True])
@pytest.mark.parametrize("text", TEXTS)
@pytest.mark.parametrize("form,args,options", RENDERINGS)
def test_render_is_the_command_lines(cli, text, with_list, form, args, options):
    stems = tarnel.StemList(MEANINGS) if with_list else None
    list_args = ["--stems", MEANINGS] if with_list else []
    out, _ = cli(["--analyse", "--text", *list_args, *args], text)
    assert tarnel.gloss_text(text, stems).render(form, **options) == out


def test_words_and_readings_are_the_tsv_rows(cli):
    stems = tarnel.StemList(MEANINGS)
    out, _ = cli(["--analyse", "--text", "--tsv", "--segment", "--stems", MEANINGS], STORY_TEXT)
    rows = [line.split("\t") for line in out.splitlines()]
    glossed = tarnel.gloss_text(STORY_TEXT, stems)
    made, read = [], []
    for line in glossed:
        for number, word in enumerate(line.words, 1):
            assert line.text[word.offset:word.offset + len(word.token)] == word.token
            every = [(r, word.token) for r in word.readings]
            every += [(r, word.lowered) for r in word.lowered_readings]
            if not every:
                made.append([str(line.number), str(number), word.token, word.token])
                continue
            for reading, form in every:
                for agent in reading.agents:
                    for patient in reading.patients:
                        for prefix in reading.prefixes:
                            made.append([str(line.number), str(number), word.token, form,
                                         reading.stem, agent, patient, prefix, reading.morphs,
                                         reading.gloss, reading.meaning or ""])
                            read.append((reading, len(made) - 1))
    # The columns the objects hold: all but the note.
    assert made == [row[:len(m)] for row, m in zip(rows, made)]
    assert len(made) == len(rows)
    # The persons, which no column holds as such: those of the row's agent
    # and patient by --list, and the person gloss that ends its gloss.
    persons = menu_persons(cli)
    assert read
    for reading, at in read:
        check_persons(reading, rows[at][5], rows[at][6], rows[at][9], persons)


def test_lines_words_and_lowering():
    glossed = tarnel.gloss_text("\n Nutɑŋ, kun\n", tarnel.StemList([("ta", "see"), "kun"]))
    assert [(line.number, line.text) for line in glossed] == [(2, " Nutɑŋ, kun")]
    first, second = glossed[0].words
    assert (first.token, first.offset, first.lowered, first.readings) == ("Nutɑŋ", 1, "nutɑŋ", [])
    assert {r.meaning for r in first.lowered_readings} == {"see"}
    assert (second.token, second.offset, second.lowered) == ("kun", 8, None)
    assert second.readings and all(r.stem == "kun" and r.meaning is None for r in second.readings)


@pytest.mark.parametrize(
    "call,error",
    [
        (lambda: tarnel.gloss_text(b"ta"), TypeError),
        (lambda: tarnel.gloss_text("ta", ["ta"]), TypeError),
        (lambda: tarnel.gloss_text("t\ud800a"), UnicodeEncodeError),
        (lambda: tarnel.gloss_text("ta").render("latex"), ValueError),
        (lambda: tarnel.gloss_text("ta").render(width="8"), TypeError),
        (lambda: tarnel.gloss_text("ta").render(width=-1), ValueError),
        (lambda: tarnel.gloss_text("ta").render(segment=True), ValueError),
    ],
)
def test_bad_input(call, error):
    with pytest.raises(error):
        call()


FORMATS = ["interlinear", "tsv", "gb4e", "expex", "toolbox", "conllu"]

# Options the library refuses, each with the reason the ValueError must
# give; numbers beyond what the library takes are refused, never cut down.
REFUSED_OPTIONS = [
    ({"format": "conllu", "translation_language": ""}, 'a code such as en or pt-BR, not ""'),
    ({"format": "conllu", "translation_language": "a b"}, 'a code such as en or pt-BR, not "a b"'),
    ({"format": "conllu", "translation_language": "é"}, 'a code such as en or pt-BR, not "é"'),
    ({"format": "gb4e", "translation_language": "-en"}, 'a code such as en or pt-BR, not "-en"'),
    ({"width": -1}, "width must be from 0 \\(no limit\\) to 9223372036854775807, not -1"),
    ({"width": 1 << 64}, "width must be from 0 .* not a number that large"),
    ({"width": -(1 << 70)}, "width must be from 0 .* not a number below 0"),
]


@pytest.mark.parametrize("options,reason", REFUSED_OPTIONS)
def test_refused_options_are_value_errors_with_the_reason(options, reason):
    glossed = tarnel.gloss_text("Nutɑŋ kun.\n")
    options = dict(options)
    with pytest.raises(ValueError, match=reason):
        glossed.render(options.pop("format", "interlinear"), **options)


@pytest.mark.parametrize("width,error", [(-1, ValueError), (1 << 64, ValueError), ("8", TypeError)])
def test_a_paradigms_width_is_checked_as_renders_is(width, error):
    with pytest.raises(error, match="width must be"):
        tarnel.paradigm("ta").grid(width)


LONG = "t" * (1 << 20) + "a"  # a byte over the line limit
# Texts with lines the command line skips and reports: over the limit (the
# first, the last, one without a line feed), and with translations, a
# translation holding a TAB. The other lines are glossed as it glosses them.
SKIPPED = [
    ("ta\n" + LONG + "\nNutɑŋ kun.\n", False),
    (LONG + "\r\nkun\n\n" + LONG, False),
    ("Nutɑŋ.\tHe sees me.\nkun\tgo\there\n" + LONG + "\tx\nme\t\n", True),
]


@pytest.mark.parametrize("form", FORMATS)
@pytest.mark.parametrize("text,translations", SKIPPED, ids=["middle", "first-and-last", "translations"])
def test_skipped_lines_are_the_command_lines(cli, text, translations, form):
    args = ["--analyse", "--text", "--format", form] + (["--translations"] if translations else [])
    out, err = cli(args, text)
    reported = [line.removeprefix("tarnel-forms: ") for line in err.splitlines()]
    assert reported and all(line.startswith("line ") for line in reported)
    with pytest.warns(UserWarning) as caught:
        glossed = tarnel.gloss_text(text, translations=translations)
    assert len(caught) == 1
    warned = str(caught[0].message).split("\n")
    # The same lines named; the long line's reason word for word.
    assert [w.split(":")[0] for w in warned] == [r.split(":")[0] for r in reported]
    for w, r in zip(warned, reported):
        if "longer than" in r:
            assert w == r
        else:
            assert "a translation cannot hold a TAB" in w and "a translation cannot hold a TAB" in r
    skipped = {int(w.split(":")[0].split()[1]) for w in warned}
    assert skipped.isdisjoint(line.number for line in glossed)
    assert glossed.render(form) == out


TRANSLATED = "Nætɑŋ kukəɣ.\tI see him; he goes out.\nUtɑŋ, kun!\nKun & {ta}_#\t50% ~ \\x^\n"


def cli_options(form):
    return ["--width", "60"] if form == "interlinear" else ["--header"] if form == "tsv" else []


def py_options(form):
    return {"width": 60} if form == "interlinear" else {"header": True} if form == "tsv" else {}


@pytest.mark.parametrize("form", FORMATS)
def test_the_story_in_every_format_is_the_command_lines(cli, form):
    out, _ = cli(["--analyse", "--text", "--format", form, "--stems", MEANINGS, *cli_options(form)],
                 STORY_TEXT)
    glossed = tarnel.gloss_text(STORY_TEXT, tarnel.StemList(MEANINGS))
    assert glossed.render(form, **py_options(form)) == out


@pytest.mark.parametrize("form", FORMATS)
def test_translations_and_another_language_are_the_command_lines(cli, form):
    args = ["--analyse", "--text", "--format", form, "--translations", *cli_options(form)]
    options = py_options(form)
    if form == "conllu":
        args += ["--translation-language", "fr"]
        options["translation_language"] = "fr"
    out, _ = cli(args, TRANSLATED)
    glossed = tarnel.gloss_text(TRANSLATED, translations=True)
    assert [line.translation for line in glossed] == ["I see him; he goes out.", None, "50% ~ \\x^"]
    assert glossed[0].text == "Nætɑŋ kukəɣ."
    assert glossed.render(form, **options) == out


def story_rows_kept(stems):
    """The story's TSV rows (header first) from which a documenter kept one
    reading of each ambiguous word of line 2: Utɑŋ's with a third-person
    agent and kun's with a second-person one go."""
    rows = tarnel.gloss_text(STORY_TEXT, stems).render("tsv", header=True).splitlines(True)
    third, second = ("cə̂", "ætə̂", "cə̂ne", "cə̂ɟi", "ætə̂ne", "ætə̂ɟi"), ("nû", "nêne", "nêɲɟi")

    def rejected(row):
        fields = row.split("\t")
        return fields[:2] == ["2", "1"] and fields[5] in third or (
            fields[:2] == ["2", "2"] and fields[5] in second)

    kept = "".join(row for row in rows if not rejected(row))
    assert kept != "".join(rows)
    return kept


@pytest.mark.parametrize("form", ["gb4e", "toolbox", "conllu"])
def test_kept_readings_are_the_command_lines(cli, tmp_path, form):
    stems = tarnel.StemList(MEANINGS)
    kept = story_rows_kept(stems)
    path = tmp_path / "kept.tsv"
    path.write_text(kept, encoding="utf-8")
    out, _ = cli(["--analyse", "--text", "--format", form, "--stems", MEANINGS, "--readings",
                  str(path)], STORY_TEXT)
    glossed = tarnel.gloss_text(STORY_TEXT, stems)
    assert glossed.render(form, readings=kept) == out
    assert glossed.render(form) != out  # the kept rows change what is shown


def test_a_kept_row_that_matches_nothing_is_an_error_naming_its_line():
    stems = tarnel.StemList(MEANINGS)
    rows = tarnel.gloss_text(STORY_TEXT, stems).render("tsv", header=True).splitlines(True)
    rows.insert(2, "9\t1\tzz\tzz\tta\tŋô\tcə̂\t\tsee\t\n")
    with pytest.raises(ValueError, match="line 3"):
        tarnel.gloss_text(STORY_TEXT, stems).render("gb4e", readings="".join(rows))


def test_a_readings_tsv_without_its_columns_gives_the_librarys_reason(cli, tmp_path):
    path = tmp_path / "kept.tsv"
    path.write_text("word\tform\n1\tta\n", encoding="utf-8")
    _, err = cli(["--analyse", "--text", "--format", "gb4e", "--readings", str(path)], "ta\n",
                 check=False)
    reason = err.splitlines()[0].split(" has no ", 1)[1]
    with pytest.raises(ValueError) as raised:
        tarnel.gloss_text("ta\n").render("gb4e", readings=path.read_text(encoding="utf-8"))
    assert str(raised.value) == "readings: the TSV has no " + reason


@pytest.mark.parametrize("form", ["gb4e", "toolbox", "conllu"])
def test_kept_readings_with_a_byte_order_mark_are_the_command_lines(cli, tmp_path, form):
    # Spreadsheets save "UTF-8 CSV" with a byte-order mark, which a str read
    # from such a file with encoding="utf-8" keeps as U+FEFF.
    stems = tarnel.StemList(MEANINGS)
    glossed = tarnel.gloss_text(STORY_TEXT, stems)
    kept = story_rows_kept(stems)
    path = tmp_path / "kept.tsv"
    path.write_text("\ufeff" + kept, encoding="utf-8")
    out, _ = cli(["--analyse", "--text", "--format", form, "--stems", MEANINGS, "--readings",
                  str(path)], STORY_TEXT)
    assert glossed.render(form, readings=path.read_text(encoding="utf-8")) == out
    assert glossed.render(form, readings=kept) == out
    assert glossed.render(form) != out


@pytest.mark.parametrize("form", ["a\tb", "ta\r", "\nta"])
def test_a_form_that_would_break_rows_gives_the_command_lines_reason(cli, form):
    _, err = cli(["--analyse", form], check=False)
    reason = err.splitlines()[0].removeprefix("tarnel-forms: FORM ")
    with pytest.raises(ValueError) as raised:
        tarnel.render_analysis(form, format="tsv")
    assert str(raised.value) == "form " + reason
