"""What a user sees at a prompt: help() reads like a hand-written module's,
the stubs say what the objects are, and a paradigm prints as the command
line's grid."""
import ast
import inspect
import os
import pathlib
import pydoc
import shutil
import subprocess
import sys

import pytest
import tarnel

STUBS = pathlib.Path(tarnel.__file__).with_name("__init__.pyi")


def test_help_shows_no_binding_machinery():
    text = pydoc.render_doc(tarnel, renderer=pydoc.plaintext)
    for machinery in ["PyCapsule", "handle", "pybind11", "self: tarnel", "_tarnel."]:
        assert machinery not in text, machinery


@pytest.mark.parametrize(
    "name, signature",
    [
        ("build", "build(stem, agent, patient, prefix='', *, as_typed=False) -> Outcome"),
        ("segment", "segment(stem, agent, patient, prefix='', *, as_typed=False) -> Segmented"),
        ("analyse", "analyse(form, stems=None) -> list[Reading]"),
        ("analyse_many", "analyse_many(forms, stems=None) -> list[list[Reading]]"),
        ("expand", "expand(stems, prefix=None, *, as_typed=False, segment=False) -> Iterator[tuple[str, ...]]"),
        ("StemList", "StemList(source, *, language=None, gloss_language=None, lift_category=None)"),
    ],
)
def test_help_of_each_name_starts_with_its_signature(name, signature):
    text = pydoc.render_doc(getattr(tarnel, name), renderer=pydoc.plaintext)
    assert f"in module tarnel\n" in text
    assert signature in [line.strip(" |") for line in text.splitlines()[:5]]


@pytest.mark.parametrize(
    "call",
    [
        lambda: tarnel.analyse(form="nutɑŋ"),
        lambda: tarnel.analyse("nutɑŋ", stems=None),
        lambda: tarnel.analyse_many(forms=["nutɑŋ"], stems=tarnel.StemList(["ta"])),
        lambda: tarnel.StemList(source=["ta"]),
    ],
)
def test_the_documented_argument_names_are_keywords(call):
    call()


def test_a_wrong_stems_argument_says_what_it_must_be():
    with pytest.raises(TypeError, match="stems must be a tarnel.StemList or None, not list"):
        tarnel.analyse("nutɑŋ", ["ta"])
    with pytest.raises(TypeError, match="analyse_many.. missing required argument 'forms'"):
        tarnel.analyse_many()


def stub_classes():
    tree = ast.parse(STUBS.read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}


def base_names(node):
    return {ast.unparse(base).split("[")[0] for base in node.bases}


@pytest.mark.parametrize("name", sorted(stub_classes()))
def test_each_stub_class_is_what_the_module_has(name):
    node = stub_classes()[name]
    runtime = getattr(tarnel, name)
    assert isinstance(runtime, type)
    if "NamedTuple" in base_names(node):
        for attribute in ["_fields", "_replace", "_asdict"]:
            assert hasattr(runtime, attribute), f"{name} is declared a NamedTuple but has no {attribute}"
    if "structseq" in base_names(node):
        assert hasattr(runtime, "n_fields") and issubclass(runtime, tuple)
        fields = [item.name for item in node.body if isinstance(item, ast.FunctionDef)]
        assert tuple(fields) == runtime.__match_args__
    for item in node.body:
        if isinstance(item, ast.FunctionDef):
            assert hasattr(runtime, item.name), f"{name}.{item.name}"


def test_each_stub_function_has_the_modules_parameters():
    tree = ast.parse(STUBS.read_text())
    for node in tree.body:
        if not isinstance(node, ast.FunctionDef):
            continue
        function = getattr(tarnel, node.name)
        declared = [a.arg for a in node.args.args + node.args.kwonlyargs]
        first_line = inspect.getdoc(function).splitlines()[0]
        documented = first_line.split("(", 1)[1].rsplit(")", 1)[0]
        names = [p.split("=")[0].strip() for p in documented.split(",") if p.strip() not in ("*", "")]
        assert names == declared, node.name


def test_stubtest_agrees_with_the_module(tmp_path):
    try:
        import mypy  # noqa: F401
    except ImportError:
        pytest.skip("mypy is not installed (Debian: python3-mypy)")
    # A copy of the package on its own: mypy refuses a search path that is
    # a site-packages folder, where an installed package is.
    package = tmp_path / "path"
    shutil.copytree(pathlib.Path(tarnel.__file__).parent, package / "tarnel",
                    ignore=shutil.ignore_patterns("__pycache__"))
    done = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "tarnel", "--ignore-missing-stub"],
        capture_output=True,
        text=True,
        env={**os.environ, "PYTHONPATH": str(package), "MYPYPATH": str(package)},
        cwd=package,
        timeout=600,
    )
    assert done.returncode == 0, done.stdout + done.stderr


@pytest.mark.parametrize(
    "stem, prefix, options",
    [
        ("ta", "", []),
        ("ta", "næ", ["--prefix", "næ"]),
        ("kəɣ", 3, ["--prefix", "3"]),
        ("pst", "", []),
        ("\U0001D44Ea", "kə", ["--prefix", "kə"]),
        ("ta", "zo", ["--prefix", "zo", "--as-typed"]),
    ],
)
def test_a_paradigm_prints_as_the_command_lines_grid(cli, stem, prefix, options):
    out, _ = cli(["--paradigm", stem, *options])
    table = tarnel.paradigm(stem, prefix, as_typed="--as-typed" in options)
    assert str(table) + "\n" == out
