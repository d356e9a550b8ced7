"""The module against plain Python and the command line, side by side:
tarnel.build calls per second, tarnel.expand of a stem list, and analysis of
forms against a stem list. Prints figures; asserts nothing.
Usage: python_bench.py STEMS_FILE TARNEL_FORMS"""
import collections
import subprocess
import sys
import time

import python_rules
import tarnel


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    stems_file, program = sys.argv[1], sys.argv[2]
    with open(stems_file, encoding="utf-8") as lines:
        stems = [line.rstrip("\n") for line in lines if line.strip()]

    # build: a fixed mix of every pairing and prefix for a few stems, by menu
    # text, the way a script reads them from a table.
    calls = [(s, a, p, x) for s in stems[:8] for a in tarnel.ARGUMENTS for p in tarnel.ARGUMENTS
             for x in tarnel.PREFIXES]

    def run_calls(build):
        def work():
            for s, a, p, x in calls:
                build(s, a, p, x)
        return work

    module, plain = float("inf"), float("inf")
    for _ in range(5):
        module = min(module, best_of(1, run_calls(tarnel.build)))
        plain = min(plain, best_of(1, run_calls(python_rules.build)))
    print(f"build: {len(calls)} calls; tarnel.build {len(calls) / module / 1e6:.2f} M calls/s, "
          f"plain Python {len(calls) / plain / 1e6:.2f} M calls/s: ratio {plain / module:.2f} (target >= 1.5)")

    # expand: every row of the whole list, taken and dropped as the command
    # line's rows go to /dev/null (a deque of no length takes them in C, so
    # the figure is the iterator's, not a Python loop's).
    def consume(rows):
        collections.deque(rows, maxlen=0)

    rows = sum(1 for _ in tarnel.expand(stems))
    with open(stems_file, "rb") as given:
        data = given.read()

    def command():
        subprocess.run([program, "--expand"], input=data, stdout=subprocess.DEVNULL, check=True)

    # The module and the command line in turns, so that both see the same
    # load on a shared machine; the best of each.
    module, cli = float("inf"), float("inf")
    for _ in range(5):
        module = min(module, best_of(1, lambda: consume(tarnel.expand(stems))))
        cli = min(cli, best_of(1, command))
    plain = best_of(1, lambda: consume(python_rules.expand(stems)))
    print(f"expand: {len(stems)} stems, {rows} rows; tarnel.expand {module * 1e3:.0f} ms "
          f"({rows / module / 1e6:.1f} M rows/s), plain Python {plain * 1e3:.0f} ms: ratio {plain / module:.1f} "
          f"(target >= 10); tarnel-forms --expand > /dev/null {cli * 1e3:.0f} ms: "
          f"tarnel.expand / command line {module / cli:.2f} (target <= 4)")

    # analysis: 100,000 forms made from the list (every 95th row), some of
    # them twice, against the whole list.
    forms = [row[4] for row in tarnel.expand(stems)][::95][:100_000]
    while len(forms) < 100_000:
        forms += forms[: 100_000 - len(forms)]

    def module_analysis():
        tarnel.analyse_many(forms, tarnel.StemList(stems))

    def plain_analysis():
        index = python_rules.form_index(stems)
        return [index.get(form, []) for form in forms]

    module = best_of(3, module_analysis)
    plain = best_of(1, plain_analysis)
    readings = sum(map(len, tarnel.analyse_many(forms, tarnel.StemList(stems))))
    print(f"analysis: {len(forms)} forms against {len(stems)} stems ({readings} readings); "
          f"tarnel.StemList + analyse_many {module * 1e3:.0f} ms, plain-Python dictionary "
          f"{plain * 1e3:.0f} ms: ratio {plain / module:.1f} (target >= 10)")


if __name__ == "__main__":
    main()
