"""The module's renderings and options against the command line's output,
byte for byte: the analysis for a person and as TSV, the paradigm's grid at
a width and its TSV, and expansion with segmentation."""
import os

import pytest

import tarnel

MEANINGS = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "meanings.txt")


@pytest.mark.parametrize("form", ["nutɑŋ", "kun", "Kun", "mæj", "t\x1ba"])
@pytest.mark.parametrize("with_list", [False, True])
@pytest.mark.parametrize(
    "args,options",
    [
        ([], {}),
        (["--tsv"], {"format": "tsv"}),
        (["--tsv", "--segment", "--header"], {"format": "tsv", "segment": True, "header": True}),
    ],
)
def test_render_analysis_is_the_command_lines(cli, form, with_list, args, options):
    list_args = ["--stems", MEANINGS] if with_list else []
    out, _ = cli(["--analyse", *list_args, *args, form])
    stems = tarnel.StemList(MEANINGS) if with_list else None
    assert tarnel.render_analysis(form, stems, **options) == out


@pytest.mark.parametrize("stem,prefix", [("ta", ""), ("kəɣ", "kə"), ("me", 3)])
@pytest.mark.parametrize(
    "args,call",
    [
        (["--width", "40"], lambda p: p.grid(40)),
        (["--width", "200", "--segment"], lambda p: p.grid(200, segment=True)),
        (["--tsv"], lambda p: p.tsv()),
        (["--tsv", "--segment"], lambda p: p.tsv(segment=True)),
    ],
)
def test_paradigm_renderings_are_the_command_lines(cli, stem, prefix, args, call):
    shown = tarnel.PREFIXES[prefix - 1] if isinstance(prefix, int) else prefix
    out, _ = cli(["--paradigm", stem, "--prefix", shown, *args])
    assert call(tarnel.paradigm(stem, prefix)) == out


@pytest.mark.parametrize("prefix,args", [(None, []), ("næ", ["--prefix", "næ"]), (5, ["--prefix", "5"])])
def test_expand_with_segmentation_is_the_command_lines(cli, prefix, args):
    with open(MEANINGS, encoding="utf-8") as lines:
        items = [line.rstrip("\n") for line in lines] + ["kun", "zzz"]
    out, _ = cli(["--expand", "--segment", *args], "".join(item + "\n" for item in items))
    rows = tarnel.expand(items, prefix, segment=True)
    assert "".join("\t".join(row) + "\n" for row in rows) == out


def test_expand_refuses_a_stem_past_the_line_limit_after_the_rows_before_it():
    rows = tarnel.expand(["ta", "t" + "a" * (1 << 20)])
    assert next(rows)[0] == "ta"
    with pytest.raises(ValueError, match="longer than 1048576 bytes"):
        list(rows)


def test_render_options_are_checked():
    for call, error in [
        (lambda: tarnel.render_analysis("ta", format="latex"), ValueError),
        (lambda: tarnel.render_analysis("ta", segment=True), ValueError),
        (lambda: tarnel.render_analysis("ta", header=1), TypeError),
        (lambda: tarnel.render_analysis("t\ta"), ValueError),
        (lambda: tarnel.paradigm("ta").grid("80"), TypeError),
    ]:
        with pytest.raises(error):
            call()
