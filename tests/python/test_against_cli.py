"""The module gives what tarnel-forms gives, on a generated table: forms and
messages, segmentation, the paradigm, expansion, and analysis with and
without a stem list."""
import itertools

import pytest
import tarnel
from table import ODD_ARGUMENTS, ODD_PREFIXES, STEMS, check_persons, menu_persons, tsv_set

A = tarnel.ARGUMENTS
P = tarnel.PREFIXES


def batch_rows(cli, rows, *options):
    stdin = "".join("\t".join(row) + "\n" for row in rows)
    out, _ = cli(["--batch", *options], stdin)
    lines = out.split("\n")
    assert lines[-1] == ""
    return [line.split("\t") for line in lines[:-1]]


# The outcome each of the command line's messages stands for, as the
# manual gives them.
KIND_OF_MESSAGE = {
    "Please enter a verb stem": "no stem",
    "Are you fucking kidding me?": "no pairing",
    "No form for this stem": "no form",
}


def check_outcome(outcome, form, message):
    if outcome.kind == "form":
        assert (outcome.text, "") == (form, message)
    else:
        assert outcome.kind == KIND_OF_MESSAGE[message]
        assert ("", outcome.text) == (form, message)


def test_build_and_segment_equal_batch_for_every_menu_entry(cli):
    rows = [
        (s, a, p, x) for s in STEMS for a in A for p in A for x in P
    ]
    got = batch_rows(cli, rows, "--segment")
    assert len(got) == len(rows)
    forms = 0
    for (stem, agent, patient, prefix), fields in zip(rows, got):
        outcome = tarnel.build(stem, agent, patient, prefix)
        check_outcome(outcome, fields[4], fields[5])
        segmented = tarnel.segment(stem, agent, patient, prefix)
        assert tuple(segmented) == (outcome.kind, outcome.text, fields[6], fields[7])
        forms += outcome.kind == "form"
    assert forms > len(rows) // 3  # the table reaches the forms, not only the messages


def test_numbers_are_the_menu_positions_of_list(cli):
    for stem, a, p, x in itertools.product(["ta", "kəɣ", "me"], range(1, 14), range(1, 14), range(1, 9)):
        assert tarnel.build(stem, a, p, x) == tarnel.build(stem, A[a - 1], A[p - 1], P[x - 1])
    out, _ = cli(["ta", "8", "1", "3"])
    assert tarnel.build("ta", 8, 1, 3).text + "\n" == out


def test_as_typed_equals_batch_as_typed(cli):
    agents = list(A[:2]) + list(A[7:9]) + ODD_ARGUMENTS
    rows = [
        (s, a, p, x)
        for s in ["ta", "kəɣ", "pst"]
        for a in agents
        for p in agents
        for x in ["", "næ"] + ODD_PREFIXES
    ]
    got = batch_rows(cli, rows, "--as-typed")
    assert len(got) == len(rows)
    for (stem, agent, patient, prefix), fields in zip(rows, got):
        check_outcome(tarnel.build(stem, agent, patient, prefix, as_typed=True), fields[4], fields[5])


@pytest.mark.parametrize("prefix", ["", "kə", 1, 4])
def test_paradigm_equals_paradigm_tsv(cli, prefix):
    for stem in ["kəɣ", "ta", "sə"]:
        out, _ = cli(["--paradigm", stem, "--prefix", str(prefix), "--tsv"])
        lines = [line.split("\t") for line in out.rstrip("\n").split("\n")]
        table = tarnel.paradigm(stem, prefix)
        assert len(table) == 13 and all(len(row) == 13 for row in table)
        assert lines[0][1:] == list(A)
        assert [line[0] for line in lines[1:]] == list(A)
        assert [line[1:] for line in lines[1:]] == table.rows()
        html = table._repr_html_()
        assert html.startswith("<table>") and html.count("<tr>") == 14


@pytest.mark.parametrize("prefix", [None, 1, "næ", 8])
def test_expand_equals_expand(cli, prefix):
    stems = [s for s in STEMS if s]
    args = ["--expand"] + ([] if prefix is None else ["--prefix", str(prefix)])
    out, _ = cli(args, "".join(s + "\n" for s in stems))
    expected = [tuple(line.split("\t")) for line in out.split("\n")[:-1]]
    got = list(tarnel.expand(stems, prefix))
    assert got == expected
    assert len(got) > 100 * len(stems) // (8 if prefix is None else 64)


def test_expand_rows_are_the_same_however_they_are_read(cli):
    # Rows dropped at once (csv's writerows, a deque), rows kept, and rows
    # kept only now and then: every row is the command line's, and a row
    # still held is never changed by the rows after it.
    import csv
    import gc
    import io

    stems = [s for s in STEMS if s][:6] + ["ta\tto go", "pi\teat"]
    out, _ = cli(["--expand"], "".join(s + "\n" for s in stems))
    expected = [tuple(line.split("\t")) for line in out.split("\n")[:-1]]

    written = io.StringIO()
    csv.writer(written, delimiter="\t", lineterminator="\n").writerows(tarnel.expand(stems))
    assert written.getvalue() == out

    kept = []
    for i, row in enumerate(tarnel.expand(stems)):
        assert row == expected[i]
        if i % 7 == 0:
            kept.append((i, row))
        if i % 50 == 0:
            gc.collect()  # a row the collector has seen (and may untrack) is refilled right
    assert all(row == expected[i] for i, row in kept)
    assert list(tarnel.expand(stems)) == expected


def test_expand_reads_any_iterable_and_skips_empty_stems(cli):
    out, _ = cli(["--expand"], "ta\n\nme\n")
    expected = [tuple(line.split("\t")) for line in out.split("\n")[:-1]]
    assert list(tarnel.expand(iter(["ta", "", "me"]))) == expected
    assert list(tarnel.expand(s for s in ("ta", "me"))) == expected


def forms_to_analyse():
    """Forms of the table's stems, and texts that are no form."""
    stems = [s for s in STEMS if s][:14]
    forms = sorted({row[4] for row in tarnel.expand(stems)})
    return forms[::5] + ["zzz", "u", "nutɑŋ", "ŋô", "æ"]


def test_analyse_without_stems_equals_analyse_tsv(cli):
    forms = forms_to_analyse()
    out, _ = cli(["--analyse", "--tsv", "--segment"], "".join(f + "\n" for f in forms))
    expected = [line.split("\t") for line in out.split("\n")[:-1]]
    got, read = [], []
    for form, readings in zip(forms, tarnel.analyse_many(forms)):
        assert readings == tarnel.analyse(form)
        if not readings:
            got.append([form] + [""] * 6)
            read.append(None)
        for r in readings:
            got.append(
                [form, r.stem, tsv_set(r.agents), tsv_set(r.patients), tsv_set(r.prefixes), r.morphs, r.gloss]
            )
            read.append(r)
    assert got == expected
    persons = menu_persons(cli)
    for r, row in zip(read, expected):
        if r is not None:
            check_persons(r, row[2], row[3], row[6], persons)


def test_analyse_with_stems_equals_analyse_stems_tsv(cli, tmp_path):
    stems = [s for s in STEMS if s]
    listing = tmp_path / "stems.txt"
    listing.write_text("".join(s + "\n" for s in stems), encoding="utf-8")
    forms = forms_to_analyse()
    out, _ = cli(["--analyse", "--tsv", "--segment", "--stems", str(listing)], "".join(f + "\n" for f in forms))
    expected = [line.split("\t") for line in out.split("\n")[:-1]]
    persons = menu_persons(cli)
    for source in (str(listing), listing, stems, iter(stems)):
        stem_list = tarnel.StemList(source)
        assert len(stem_list) == len(set(stems))
        got, read = [], []
        for form, readings in zip(forms, tarnel.analyse_many(forms, stem_list)):
            assert readings == tarnel.analyse(form, stems=stem_list)
            if not readings:
                got.append([form] + [""] * 6)
                read.append(None)
            for r in readings:
                assert r.exact and r.stem in stems
                for a, p, x in itertools.product(r.agents, r.patients, r.prefixes):
                    got.append([form, r.stem, a, p, x, r.morphs, r.gloss])
                    read.append(r)
        assert got == expected
        for r, row in zip(read, expected):
            if r is not None:
                check_persons(r, row[2], row[3], row[6], persons)


def test_unknown_text_gives_the_command_lines_explanation(cli):
    precomposed = "\u014b\u00f4"
    _, err = cli(["ta", precomposed, "8"], check=False)
    reason = err.split("\n")[0].removeprefix("tarnel-forms: ")
    explanation = reason.removesuffix(" (see --list; --as-typed takes it as typed)")
    assert explanation != reason and "did you mean 1" in explanation
    with pytest.raises(ValueError) as raised:
        tarnel.build("ta", precomposed, 8)
    assert str(raised.value) == explanation + " (see tarnel.ARGUMENTS; as_typed=True takes it as typed)"
