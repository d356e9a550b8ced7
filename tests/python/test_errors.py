"""Bad arguments give Python's exceptions, never a crash; the module
documents itself and releases the GIL in its bulk calls."""
import io
import pathlib
import pydoc
import threading

import pytest
import tarnel

SURROGATE = "\ud800"
HUGE = "t" * 5_000_000 + "a"


@pytest.mark.parametrize(
    "args, kwargs, error, words",
    [
        (("ta", "ŋ\u00f4", 8), {}, ValueError, 'did you mean 1, "\u014bo\u0302"'),
        (("ta", 1, "8"), {}, ValueError, 'PATIENT "8" (U+0038) is not an argument form'),
        (("ta", 0, 8), {}, ValueError, "AGENT number must be 1 to 13"),
        (("ta", 1, 14), {}, ValueError, "PATIENT number must be 1 to 13"),
        (("ta", 1, 8, 9), {}, ValueError, "PREFIX number must be 1 to 8"),
        (("ta", 1, 8, -1), {}, ValueError, "PREFIX number must be 1 to 8"),
        (("ta", 1, 2**70), {}, ValueError, "must be 1 to 13"),
        (("ta", 1, 8, "x"), {}, ValueError, 'PREFIX "x" (U+0078) is not a prefix'),
        (("ta", "", 8), {}, ValueError, "AGENT is empty"),
        (("ta", HUGE, 8), {}, ValueError, "is not an argument form"),
        ((None, 1, 8), {}, TypeError, "stem must be str, not NoneType"),
        ((b"ta", 1, 8), {}, TypeError, "stem must be str, not bytes"),
        (("ta", None, 8), {}, TypeError, "AGENT must be str"),
        (("ta", 1, b"x"), {}, TypeError, "PATIENT must be str"),
        (("ta", 1, 8.0), {}, TypeError, "PATIENT must be str"),
        (("ta", True, 8), {}, TypeError, "not bool"),
        (("ta", 1, 8, None), {}, TypeError, "PREFIX must be str"),
        ((SURROGATE, 1, 8), {}, UnicodeEncodeError, "surrogates not allowed"),
        (("ta", SURROGATE, 8), {}, UnicodeEncodeError, "surrogates not allowed"),
        (("ta", SURROGATE, 8), {"as_typed": True}, UnicodeEncodeError, "surrogates"),
        (("ta", 1), {}, TypeError, "missing required argument 'patient'"),
        (("ta", 1, 8, "", ""), {}, TypeError, "at most 4 positional"),
        (("ta", 1, 8), {"as_typed": 1}, TypeError, "as_typed must be bool"),
        (("ta", 1, 8), {"colour": 1}, TypeError, "unexpected keyword argument 'colour'"),
        (("ta", 1, 8), {"agent": 1}, TypeError, "multiple values for argument 'agent'"),
    ],
)
@pytest.mark.parametrize("function", [tarnel.build, tarnel.segment])
def test_bad_arguments_raise(function, args, kwargs, error, words):
    with pytest.raises(error) as raised:
        function(*args, **kwargs)
    assert words in str(raised.value)


def test_a_str_is_never_a_number_but_as_typed_takes_it_literally():
    with pytest.raises(ValueError):
        tarnel.build("ta", "1", "8")
    assert tarnel.build("ta", "1", "8", as_typed=True) == ("no pairing", "Are you fucking kidding me?")
    assert tarnel.build("ta", 1, 8, "kə", as_typed=True) == ("form", "kətɑŋ")
    assert tarnel.build("ta", 1, 8, "zo", as_typed=True) == ("form", "zotɑŋ")
    assert tarnel.build("ta", 8, 1, "zo", as_typed=True) == ("form", "zutɑŋ")


def test_keywords_and_outcomes():
    outcome = tarnel.build(stem="ta", agent=1, patient=8, prefix=3)
    assert outcome == ("form", "nætɑŋ") and outcome.kind == "form" and outcome.text == "nætɑŋ"
    assert tarnel.build("", 8, 8) == ("no stem", "Please enter a verb stem")
    assert tarnel.segment("", 8, 8).kind == "no stem"
    assert tarnel.segment("ta", 1, 1).kind == "no pairing"
    assert tarnel.build("sə", 3, 8) == ("no form", "No form for this stem")
    assert tarnel.build(HUGE, 1, 8).text == "t" * 5_000_000 + "ɑŋ"


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: tarnel.analyse(None), TypeError),
        (lambda: tarnel.analyse(b"nut"), TypeError),
        (lambda: tarnel.analyse(SURROGATE), UnicodeEncodeError),
        (lambda: tarnel.analyse("ta", stems=["ta"]), TypeError),
        (lambda: tarnel.analyse_many("ta"), TypeError),
        (lambda: tarnel.analyse_many(["ta", None]), TypeError),
        (lambda: tarnel.analyse_many(["ta", SURROGATE]), UnicodeEncodeError),
        (lambda: tarnel.StemList(None), TypeError),
        (lambda: tarnel.StemList(b"stems.txt"), TypeError),
        (lambda: tarnel.StemList(["ta", 3]), TypeError),
        (lambda: tarnel.StemList(["ta", ""]), ValueError),
        (lambda: tarnel.StemList([SURROGATE]), UnicodeEncodeError),
        (lambda: tarnel.StemList("/nonexistent/stems.txt"), FileNotFoundError),
        (lambda: tarnel.expand("ta"), TypeError),
        (lambda: tarnel.expand(None), TypeError),
        (lambda: list(tarnel.expand(["ta", None])), TypeError),
        (lambda: list(tarnel.expand([SURROGATE])), UnicodeEncodeError),
        (lambda: tarnel.expand(["ta"], prefix=9), ValueError),
        (lambda: tarnel.expand(["ta"], prefix="x"), ValueError),
        (lambda: tarnel.paradigm("ta", "x"), ValueError),
        (lambda: tarnel.paradigm(None), TypeError),
    ],
)
def test_bad_arguments_to_the_other_calls_raise(call, error):
    with pytest.raises(error):
        call()


def test_expand_gives_the_rows_before_a_bad_stem():
    rows = tarnel.expand(["ta", 7])
    first = [next(rows) for _ in range(792)]
    assert all(row[0] == "ta" for row in first)
    with pytest.raises(TypeError):
        next(rows)


def test_a_stem_file_is_read_as_stems_reads_it(tmp_path):
    path = tmp_path / "stems.txt"
    path.write_bytes(b"ta\r\n\nt\xffa\nme\nta\n")
    with pytest.warns(UserWarning, match="line 3: stem is not valid UTF-8"):
        stems = tarnel.StemList(path)
    assert len(stems) == 2
    assert [r.stem for r in tarnel.analyse("mæj", stems=stems)] == ["me"]


def test_help_docstrings_and_stubs():
    text = pydoc.render_doc(tarnel, renderer=pydoc.plaintext)
    for name in ["build", "segment", "paradigm", "analyse", "analyse_many", "expand", "StemList"]:
        assert name in text
        assert len(getattr(tarnel, name).__doc__) > 80, name
    for name in ["Outcome", "Segmented", "Reading"]:
        assert getattr(tarnel, name).__doc__
    package = pathlib.Path(tarnel.__file__).parent
    assert (package / "py.typed").exists()
    stubs = (package / "__init__.pyi").read_text()
    for name in tarnel.__all__:
        assert name in stubs, name
    assert tarnel.__version__.count(".") >= 1


def test_bulk_calls_release_the_gil():
    forms = [row[4] for row in tarnel.expand(["ta", "kəɣ", "me", "pi"])] * 15
    stems = tarnel.StemList(["ta", "kəɣ", "me", "pi"])

    def spins_while(work):
        worker = threading.Thread(target=work)
        worker.start()
        spins = 0
        while worker.is_alive():
            spins += 1
        worker.join()
        return spins

    # While the worker is inside the call with the GIL released, this thread
    # runs freely; with the GIL held it would not run at all meanwhile.
    assert spins_while(lambda: tarnel.analyse_many(forms, stems)) > 10_000
    big = ["t" * 5_000 + "a"] * 100
    assert spins_while(lambda: next(tarnel.expand(big))) > 10_000


def test_the_examples_in_the_docstrings_run():
    import doctest

    failed, tried = doctest.testmod(tarnel)
    assert tried >= 3 and failed == 0
