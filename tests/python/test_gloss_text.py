"""gloss_text: running text per line and word, rendered byte for byte as
`tarnel-forms --analyse --text` renders it."""
import os

import pytest

import tarnel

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
    made = []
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
    # The columns the objects hold: all but the note.
    assert made == [row[:len(m)] for row, m in zip(rows, made)]
    assert len(made) == len(rows)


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
        (lambda: tarnel.gloss_text("ta" * (1 << 20)), ValueError),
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


@pytest.mark.parametrize("form", ["gb4e", "toolbox", "conllu"])
def test_kept_readings_are_the_command_lines(cli, tmp_path, form):
    stems = tarnel.StemList(MEANINGS)
    rows = tarnel.gloss_text(STORY_TEXT, stems).render("tsv", header=True).splitlines(True)
    # The documenter keeps one reading of each ambiguous word of line 2:
    # Utɑŋ's with a third-person agent and kun's with a second-person one go.
    third, second = ("cə̂", "ætə̂", "cə̂ne", "cə̂ɟi", "ætə̂ne", "ætə̂ɟi"), ("nû", "nêne", "nêɲɟi")

    def rejected(row):
        fields = row.split("\t")
        return fields[:2] == ["2", "1"] and fields[5] in third or (
            fields[:2] == ["2", "2"] and fields[5] in second)

    kept = "".join(row for row in rows if not rejected(row))
    assert kept != "".join(rows)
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
