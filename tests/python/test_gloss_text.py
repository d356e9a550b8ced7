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
