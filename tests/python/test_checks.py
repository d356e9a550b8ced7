"""The module checks stems, meanings and menu texts as the command line
does, with the command line's reasons, whole."""
import warnings

import pytest
import tarnel


@pytest.mark.parametrize("function", [tarnel.build, tarnel.segment])
@pytest.mark.parametrize(
    "args, field",
    [
        (("ta", "ŋô\0x", 8), r'AGENT "ŋô\x00x" (U+014B U+00F4 U+0000 U+0078)'),
        (("ta", 1, "\0"), r'PATIENT "\x00" (U+0000)'),
        (("ta", 1, 8, "næ\0"), r'PREFIX "næ\x00" (U+006E U+00E6 U+0000)'),
        (("ta", 1, 8, "\0næ"), r'PREFIX "\x00næ" (U+0000 U+006E U+00E6)'),
    ],
)
def test_a_message_gives_the_whole_field_past_a_nul(function, args, field):
    with pytest.raises(ValueError) as raised:
        function(*args)
    assert field in str(raised.value)


def test_paradigm_message_gives_the_whole_field_past_a_nul():
    with pytest.raises(ValueError, match=r'PREFIX "x\\x00y" \(U\+0078 U\+0000 U\+0079\)'):
        tarnel.paradigm("ta", "x\0y")


def cli_expand(cli, line):
    """--expand's rows for one line, or the reason it skips it."""
    out, err = cli(["--expand"], line + "\n")
    if "line 1: " in err:
        return None, err.split("line 1: ", 1)[1].rstrip("\n")
    return [tuple(row.split("\t")) for row in out.splitlines()], None


# Lines as --expand and --stems read them; a str item is such a line.
LINES = [
    "ta",
    "t\ta",
    "kəɣ\t  go out  ",
    "ta\t",
    "x\t\ty",
    "\tq",
    "kəɣ\ta\rb",
    "pi\tsee\tlook",
]


@pytest.mark.parametrize("line", LINES)
def test_a_str_stem_is_read_as_the_command_line_reads_its_line(cli, line):
    rows, reason = cli_expand(cli, line)
    if reason is None:
        assert list(tarnel.expand([line])) == rows
        entries = tarnel.StemList([line])
        assert len(entries) == 1
        assert entries.has_meanings == (len(rows[0]) == 6)
        return
    with pytest.raises(ValueError) as raised:
        list(tarnel.expand(["me", line]))
    assert str(raised.value) == reason
    with pytest.raises(ValueError) as raised:
        tarnel.StemList(["me", line])
    assert str(raised.value) == reason


@pytest.mark.parametrize(
    "item, words",
    [
        (("ta", "go\nout"), "a meaning cannot hold a line feed"),
        (("ta", "go\n"), "a meaning cannot hold a line feed"),
        ("ta\tgo\nout", "a meaning cannot hold a line feed"),
        ("t\na", "a stem cannot hold a line feed"),
        ("ta\n", "a stem cannot hold a line feed"),
        (("t\na", "go"), "a stem cannot hold a line feed"),
        (("t\ta", "go"), "a stem cannot hold a TAB"),
        (("ta", "go\rout"), "a meaning cannot hold a CR"),
        (("ta", "go\tout"), "a meaning cannot hold a TAB"),
    ],
)
def test_line_feeds_are_refused_like_tab_and_cr(item, words):
    with pytest.raises(ValueError, match=words):
        tarnel.StemList([item])
    rows = tarnel.expand(["me", item])
    assert next(rows)[0] == "me"
    with pytest.raises(ValueError, match=words):
        list(rows)


def test_a_stem_file_gives_the_command_lines_reports(cli, tmp_path):
    path = tmp_path / "stems.txt"
    long_line = b"t" * (1 << 20) + b"a"
    fits = b"p" * ((1 << 20) - 1) + b"a"
    path.write_bytes(
        b"ta\n" + long_line + b"\nt\xffa\nme\tsee\tlook\n\tq\n" + fits + b"\nme\t go \r\n" + long_line
    )
    _, err = cli(["--analyse", "--stems", str(path)], "nutɑŋ\n")
    expected = [line.split(": ", 1)[1] for line in err.splitlines() if ": line " in line]
    assert [line.split(": line ")[1].split(":")[0] for line in expected] == ["2", "3", "4", "5", "8"]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        stems = tarnel.StemList(path)
    assert [str(w.message) for w in caught] == ["\n".join(expected)]
    assert len(stems) == 3  # ta, the longest line that fits, me with its meaning
    assert [(r.stem, r.meaning) for r in tarnel.analyse("mæj", stems)] == [("me", "go")]
