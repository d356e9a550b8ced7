"""tarnel.anki_deck gives the bytes of `tarnel-forms --expand --format anki`,
and tarnel.features the lines of `tarnel-forms --features`."""
import pathlib

import pytest
import tarnel

ROOT = pathlib.Path(__file__).resolve().parents[2]


def sample_lines():
    lines = []
    for name in ("examples/stems.txt", "examples/meanings.txt", "tests/parity/stems.txt"):
        lines += (ROOT / name).read_text(encoding="utf-8").splitlines()
    return lines


@pytest.mark.parametrize(
    "prefix, deck, options",
    [
        (None, None, []),
        (3, "Tarnel::Verbs", ["--prefix", "3", "--deck", "Tarnel::Verbs"]),
        ("kə", "", ["--prefix", "kə"]),
    ],
)
def test_the_deck_is_the_command_lines_byte_for_byte(cli, prefix, deck, options):
    lines = sample_lines() + ["ta\t<b>&\"' see"]
    out, err = cli(["--expand", "--format", "anki", *options], "\n".join(lines) + "\n")
    assert err == ""
    made = tarnel.anki_deck(lines, prefix, deck=deck)
    assert made == out
    # The same stems as pairs give the same deck.
    pairs = [tuple(line.split("\t")) if "\t" in line else line for line in lines]
    assert tarnel.anki_deck(pairs, prefix, deck=deck) == out


def test_guids_survive_a_change_of_meaning():
    first = tarnel.anki_deck([("kəɣ", "go out"), "ta"])
    second = tarnel.anki_deck([("kəɣ", "leave"), ("ta", "see")])
    guids = [line.split("\t")[3] for line in first.splitlines() if not line.startswith("#")]
    again = [line.split("\t")[3] for line in second.splitlines() if not line.startswith("#")]
    assert first != second
    assert guids == again
    assert len(set(guids)) == len(guids)


def test_anki_deck_refuses_what_a_stem_list_refuses():
    with pytest.raises(ValueError, match="line feed"):
        tarnel.anki_deck(["ta\nme"])
    with pytest.raises(ValueError, match="control character"):
        tarnel.anki_deck(["ta"], deck="a\x1bb")
    with pytest.raises(TypeError, match="not one str"):
        tarnel.anki_deck("ta")
    with pytest.raises(TypeError, match="as_typed must be bool"):
        tarnel.anki_deck(["ta"], as_typed=1)
    with pytest.raises(ValueError, match="PREFIX"):
        tarnel.anki_deck(["ta"], 9)
    # Blank lines are skipped, as in a stem list.
    assert tarnel.anki_deck(["", "ta"]) == tarnel.anki_deck(["ta"])


@pytest.mark.parametrize("stem", ["ta", "kəɣ", "me", "sə"])
def test_features_are_the_command_lines(cli, stem):
    checked = 0
    for agent in range(1, 14):
        for patient in range(1, 14):
            for prefix in (1, 4):
                found = tarnel.features(stem, agent, patient, prefix)
                out, err = cli(["--features", stem, str(agent), str(patient), str(prefix)])
                if found.kind != "form":
                    assert out == "" and err.rstrip("\n") == found.text
                    assert found.names == () and found.reason == ""
                    continue
                checked += 1
                form, names, reason = out.splitlines()
                assert (found.text, " ".join(found.names), found.reason) == (form, names, reason)
                assert ("inverse" in found) == ("inverse" in names.split())
    assert checked > 40


def test_features_take_what_build_takes():
    found = tarnel.features("ta", "cə̂", "ŋô", "næ")
    assert found.kind == "form" and found.text == "nutɑŋ"
    assert found.names == ("inverse", "prefix", "ending-ŋ")
    assert found.reason.startswith("inverse: cə̂ acts on ŋô, so u- comes before the stem")
    assert tarnel.features("ta", "xyz", "ŋô", as_typed=True).kind == "no pairing"
    with pytest.raises(ValueError, match="AGENT"):
        tarnel.features("ta", "xyz", "ŋô")
    with pytest.raises(TypeError):
        tarnel.features("ta", 8, 1, as_typed="yes")
