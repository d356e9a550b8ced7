"""Misuse that once crashed or hung the interpreter gives a Python exception.
Each case runs in a child interpreter, so that a crash fails the test with
the child's status instead of ending the run."""
import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest


def child(code, timeout=300):
    done = subprocess.run(
        [sys.executable, "-c", textwrap.dedent(code)],
        capture_output=True,
        text=True,
        timeout=timeout,
        env=dict(os.environ),
    )
    assert done.returncode == 0, f"child ended with status {done.returncode}:\n{done.stderr[-3000:]}"
    return done.stdout.splitlines()


PLAIN_SOURCE = """
class Source:
    def __iter__(self):
        return self
    def __next__(self):
        return next(rows)
source = Source()
"""
GENERATOR_SOURCE = """
def generate():
    yield next(rows)
source = generate()
"""


@pytest.mark.parametrize("source", [PLAIN_SOURCE, GENERATOR_SOURCE], ids=["class", "generator"])
def test_expand_reentered_from_its_own_source_raises(source):
    out = child(
        "import tarnel\n"
        + source
        + """
rows = tarnel.expand(source)
try:
    next(rows)
    print("no error")
except ValueError as error:
    print("ValueError:", error)
"""
    )
    assert out == ["ValueError: expand iterator already executing"]


def test_expand_shared_by_four_threads_gives_every_row_once():
    out = child(
        """
import sys, threading, tarnel
sys.setswitchinterval(1e-6)
stems = ["ta", "kəɣ", "me", "pi", "tap"] * 40
class Source:
    def __init__(self):
        self.at = 0
    def __iter__(self):
        return self
    def __next__(self):
        if self.at == len(stems):
            raise StopIteration
        self.at += 1
        sum(range(200))  # time for another thread to ask meanwhile
        return stems[self.at - 1]
expected = sum(1 for _ in tarnel.expand(stems))
rows = tarnel.expand(Source())
got = [0] * 4
refused = [0] * 4
def work(k):
    while True:
        try:
            next(rows)
        except StopIteration:
            return
        except ValueError as error:
            assert str(error) == "expand iterator already executing", error
            refused[k] += 1
            continue
        got[k] += 1
threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(sum(got) == expected, expected)
"""
    )
    assert out[0].startswith("True ")


@pytest.mark.parametrize("protocol", range(6))
@pytest.mark.parametrize(
    "make", ['tarnel.StemList(["ta"])', 'tarnel.expand(["ta"])', 'tarnel.StemList([("ta", "go")])']
)
def test_pickling_a_stem_list_or_an_expansion_is_a_type_error(make, protocol):
    out = child(
        f"""
import pickle, tarnel
thing = {make}
try:
    pickle.dumps(thing, {protocol})
    print("pickled")
except TypeError as error:
    print("TypeError:", error)
"""
    )
    assert out[0].startswith("TypeError: cannot pickle 'tarnel.")


def test_results_still_pickle():
    out = child(
        """
import pickle, tarnel
for thing in [tarnel.build("ta", 1, 8), tarnel.segment("ta", 1, 8), tarnel.analyse("nutɑŋ")[0]]:
    for protocol in range(6):
        assert pickle.loads(pickle.dumps(thing, protocol)) == thing
print("ok")
"""
    )
    assert out == ["ok"]


def test_a_stem_list_made_by_new_is_empty_and_filled_once():
    out = child(
        """
import tarnel
empty = tarnel.StemList.__new__(tarnel.StemList)
print(repr(empty), len(empty), empty.has_meanings)
print(tarnel.analyse("nuta", empty), tarnel.analyse_many(["nuta", "nutɑŋ"], empty))
empty.__init__(["ta", "me"])
print(len(empty), [r.stem for r in tarnel.analyse("nutɑŋ", empty)])
for again in (["pi"], "/nonexistent"):
    try:
        empty.__init__(again)
        print("filled again")
    except TypeError as error:
        print("TypeError:", error)
print(len(empty))
try:
    tarnel.StemList()
except TypeError as error:
    print("TypeError:", error)
"""
    )
    assert out == [
        "<tarnel.StemList of 0 stems> 0 False",
        "[] [[], []]",
        "2 ['ta', 'ta']",
        "TypeError: a StemList is filled once, when it is made: make a new one",
        "TypeError: a StemList is filled once, when it is made: make a new one",
        "2",
        "TypeError: StemList() missing required argument 'source' (pos 1)",
    ]


@pytest.mark.parametrize(
    "make", ["tarnel.Expansion()", "tarnel.Expansion.__new__(tarnel.Expansion)"]
)
def test_an_expansion_is_made_only_by_expand(make):
    out = child(
        f"""
import tarnel
try:
    rows = {make}
    print("made", next(rows))
except TypeError as error:
    print("TypeError")
"""
    )
    assert out == ["TypeError"]


def test_reading_an_endless_file_stops_at_control_c():
    # The signal comes from a timer while the reading has begun; the
    # traceback shows that it stopped the reading itself.
    reader = subprocess.Popen(
        [
            sys.executable,
            "-c",
            "import os, signal, threading, tarnel\n"
            "threading.Timer(1.0, os.kill, (os.getpid(), signal.SIGINT)).start()\n"
            "tarnel.StemList('/dev/zero')  # the endless read\n",
        ],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
        env=dict(os.environ),
    )
    try:
        _, err = reader.communicate(timeout=120)
    finally:
        if reader.poll() is None:
            reader.kill()
            reader.wait()
    assert err.rstrip().endswith("KeyboardInterrupt"), err
    assert 'File "<string>", line 3,' in err  # the reading, not the line before it
    assert reader.returncode != 0


# A long call and the text it is given: a run of text (or of forms) that the
# child makes long enough for the call to take about LONG_CALL seconds on
# this machine, as loaded as it is.
LONG_CALL = 30
LONG_CALLS = {
    "gloss_text": "tarnel.gloss_text(LINE * count, stems)",
    # render() reads the text itself: its lines need not be glossed first.
    "render": 'tarnel.GlossedText(LINE * count, stems, []).render("tsv")',
    "analyse_many": "tarnel.analyse_many(FORMS * count, stems)",
}
INTERRUPTED_CHILD = """
import sys, time, tarnel
LINE = "Nætɑŋ kukəɣ. Utɑŋ, kun! pst 42.\\n"
FORMS = ["nætɑŋ", "kukəɣ", "utɑŋ", "kun", "pst"]
stems = tarnel.StemList(["ta", "kun", ("tap", "see")])
def call(count):
    return CALL
small = call(3)
count = 1000
while True:
    start = time.monotonic()
    call(count)
    took = time.monotonic() - start
    if took > 0.5:
        break
    count *= 2
count = int(count * LONG / took)
print("ready", flush=True)
try:
    call(count)
except KeyboardInterrupt:
    assert str(call(3)) == str(small)  # the module still works after it
    print("interrupted", flush=True)
    raise
print("finished", flush=True)
"""


@pytest.mark.parametrize("name", LONG_CALLS)
def test_control_c_stops_a_long_call(name):
    # Without a look at the signals the call would run to its end (about
    # LONG_CALL seconds) before Python saw Control-C; with it, the call
    # stops within a fraction of a second. A third of the call's time is
    # allowed, so that a loaded machine passes too.
    code = INTERRUPTED_CHILD.replace("CALL", LONG_CALLS[name]).replace("LONG", str(LONG_CALL))
    runner = subprocess.Popen(
        [sys.executable, "-c", code],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
        env=dict(os.environ),
    )
    try:
        assert runner.stdout.readline() == "ready\n", runner.stderr.read()
        time.sleep(1.0)  # well inside the call
        runner.send_signal(signal.SIGINT)
        try:
            out, err = runner.communicate(timeout=LONG_CALL / 3)
        except subprocess.TimeoutExpired:
            pytest.fail(f"{name}: Control-C had not stopped the call after {LONG_CALL / 3} s")
    finally:
        if runner.poll() is None:
            runner.kill()
            runner.communicate()
    assert out == "interrupted\n", err
    assert err.rstrip().endswith("KeyboardInterrupt"), err
    assert runner.returncode != 0
