"""The plain-Python rules that bench/python_bench.py measures the module
against agree with the module, so that the benchmark compares like with like."""
import itertools
import os
import sys

import pytest
import tarnel
from table import ODD_ARGUMENTS, ODD_PREFIXES, STEMS

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
import python_rules  # noqa: E402


def test_menus_are_the_modules():
    assert tuple(python_rules.ARGUMENTS) == tarnel.ARGUMENTS
    assert tuple(python_rules.PREFIXES) == tarnel.PREFIXES


def test_every_menu_entry_gives_the_modules_outcome():
    for stem, a, p, x in itertools.product(STEMS, tarnel.ARGUMENTS, tarnel.ARGUMENTS, tarnel.PREFIXES):
        assert python_rules.build(stem, a, p, x) == tuple(tarnel.build(stem, a, p, x)), (stem, a, p, x)


def test_numbers_and_typed_texts_give_the_modules_outcome():
    agents = list(range(1, 14)) + ODD_ARGUMENTS
    for stem, a, p, x in itertools.product(["ta", "kəɣ", "pst", ""], agents, agents, [1, 4, "zo"] + ODD_PREFIXES):
        assert python_rules.build(stem, a, p, x, as_typed=True) == tuple(
            tarnel.build(stem, a, p, x, as_typed=True)
        ), (stem, a, p, x)


@pytest.mark.parametrize(
    "args, kwargs",
    [
        (("ta", 0, 8), {}), (("ta", 1, "8"), {}), (("ta", 1, 8, 9), {}), (("ta", "x", 8), {}),
        ((None, 1, 8), {}), ((b"ta", 1, 8), {}), (("ta", 1.0, 8), {}), (("ta", True, 8), {}),
        (("\ud800", 1, 8), {}), (("ta", "\ud800", 8), {"as_typed": True}), (("ta", 1, 8), {"as_typed": 1}),
    ],
)
def test_bad_arguments_raise_the_same_exceptions(args, kwargs):
    with pytest.raises(Exception) as module_error:
        tarnel.build(*args, **kwargs)
    with pytest.raises(Exception) as plain_error:
        python_rules.build(*args, **kwargs)
    assert type(plain_error.value) is type(module_error.value)


def test_expand_and_the_form_index_agree_with_the_module():
    stems = [s for s in STEMS if s][:10]
    assert list(python_rules.expand(stems)) == list(tarnel.expand(stems))
    assert list(python_rules.expand(stems, 3)) == list(tarnel.expand(stems, 3))
    index = python_rules.form_index(stems)
    stem_list = tarnel.StemList(stems)
    for form, readings in index.items():
        flat = {
            (r.stem, a, p, x)
            for r in tarnel.analyse(form, stems=stem_list)
            for a, p, x in itertools.product(r.agents, r.patients, r.prefixes)
        }
        assert flat == set(readings), form
