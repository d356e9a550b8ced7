"""Stem meanings: a stem list's meanings reach the readings, their glosses
and expand's rows exactly as they reach tarnel-forms' columns."""
import itertools

import pytest
import tarnel
from table import STEMS

# A stem with two meanings, stems without one, a meaning with spaces (and
# spaces around it, which are layout), an empty meaning, a repeated entry.
LINES = [
    "ta\tsee",
    "tap",
    "kəɣ\t go out ",
    "ta\tlook at",
    "me\t",
    "pi\tgive it back",
    "ta\tsee",
    "sə",
]


def pairs_of(lines):
    """The lines as StemList and expand take them: a str or a (stem, meaning) pair."""
    return [tuple(line.split("\t")) if "\t" in line else line for line in lines]


def forms_of(stems):
    forms = sorted({row[4] for row in tarnel.expand(stems)})
    return forms[::3] + ["zzz", "nutɑŋ", "kukəɣ", "kun", "mæj"]


def test_analyse_with_meanings_equals_analyse_stems_tsv(cli, tmp_path):
    listing = tmp_path / "meanings.txt"
    listing.write_text("".join(line + "\n" for line in LINES), encoding="utf-8")
    forms = forms_of(["ta", "tap", "kəɣ", "me", "pi", "sə"])
    out, _ = cli(
        ["--analyse", "--tsv", "--segment", "--stems", str(listing)], "".join(f + "\n" for f in forms)
    )
    expected = [line.split("\t") for line in out.split("\n")[:-1]]
    for source in (str(listing), listing, pairs_of(LINES), iter(pairs_of(LINES))):
        stem_list = tarnel.StemList(source)
        assert stem_list.has_meanings
        assert len(stem_list) == 7  # ta twice (two meanings), the repeated entry once
        got = []
        for form, readings in zip(forms, tarnel.analyse_many(forms, stem_list)):
            assert readings == tarnel.analyse(form, stems=stem_list)
            if not readings:
                got.append([form] + [""] * 7)
            for r in readings:
                for a, p, x in itertools.product(r.agents, r.patients, r.prefixes):
                    got.append([form, r.stem, a, p, x, r.morphs, r.gloss, r.meaning or ""])
        assert got == expected
    # The table reaches what it is for: both meanings of ta, none for tap,
    # and a meaning's spaces glossed with ".".
    readings = tarnel.analyse("nutɑŋ", stems=tarnel.StemList(listing))
    assert [(r.stem, r.meaning, r.gloss) for r in readings[:3]] == [
        ("ta", "see", "ORI-INV-see-3>1"),
        ("ta", "look at", "ORI-INV-look.at-3>1"),
        ("tap", None, "ORI-INV-tap-3>1"),
    ]
    assert {r.gloss for r in tarnel.analyse("kun", stems=tarnel.StemList(listing))} == {"go.out-2>3", "go.out-1>2"}


def test_without_meanings_a_reading_has_none():
    plain = tarnel.StemList([s for s in STEMS if s])
    assert not plain.has_meanings
    assert not tarnel.StemList([("ta", ""), ("tap", "  ")]).has_meanings
    for stems in (None, plain):
        readings = tarnel.analyse("nutɑŋ", stems=stems)
        assert readings and all(r.meaning is None for r in readings)
        assert all(len(r) == 10 for r in readings)
    assert repr(plain).endswith(" stems>")
    assert repr(tarnel.StemList([("ta", "see"), ("ta", "look")])) == "<tarnel.StemList of 2 entries>"


def test_expand_with_meanings_equals_expand(cli):
    out, _ = cli(["--expand"], "".join(line + "\n" for line in LINES))
    expected = [tuple(line.split("\t")) for line in out.split("\n")[:-1]]
    got = list(tarnel.expand(pairs_of(LINES)))
    assert got == expected
    widths = {(row[0], len(row)) for row in got}
    assert widths == {("ta", 6), ("tap", 5), ("kəɣ", 6), ("me", 5), ("pi", 6), ("sə", 5)}
    assert {row[5] for row in got if len(row) == 6} == {"see", "look at", "go out", "give it back"}
    out, _ = cli(["--expand", "--prefix", "næ"], "ta\tsee\ntap\n")
    assert list(tarnel.expand([("ta", "see"), "tap"], "næ")) == [
        tuple(line.split("\t")) for line in out.split("\n")[:-1]
    ]


@pytest.mark.parametrize("meaning", ["see\tlook", "see\r", "a\rb"])
def test_a_meaning_with_tab_or_cr_is_refused_as_the_command_line_refuses_it(cli, tmp_path, meaning):
    listing = tmp_path / "bad.txt"
    listing.write_bytes(("ta\t" + meaning + "x\n").encode())
    _, err = cli(["--analyse", "--stems", str(listing)], "ta\n")
    reason = err.split(": line 1: ", 1)[1].split("\n")[0]
    assert "meaning cannot hold" in reason
    with pytest.raises(ValueError) as raised:
        tarnel.StemList([("ta", meaning + "x")])
    assert str(raised.value) == reason
    rows = tarnel.expand(["me", ("ta", meaning + "x")])
    assert next(rows)[0] == "me"  # the stems before it give their rows first
    with pytest.raises(ValueError, match="meaning cannot hold"):
        list(rows)


@pytest.mark.parametrize(
    "item, error",
    [
        (("ta",), ValueError),
        (("ta", "see", "x"), ValueError),
        (("", "see"), ValueError),
        (("t\ta", "see"), ValueError),
        (("ta", None), TypeError),
        (("ta", b"see"), TypeError),
        ((b"ta", "see"), TypeError),
    ],
)
def test_bad_pairs_raise(item, error):
    with pytest.raises(error):
        tarnel.StemList(["me", item])
    with pytest.raises(error):
        list(tarnel.expand([item]))
