"""One round of the Python module's figures, for python_two_builds.sh to run
in turns with two builds: tarnel.build calls per second (by menu text),
tarnel.expand of a stem list, and analyse_many of forms against the list.
Prints one line "build_calls_per_s expand_s analyse_s"; asserts nothing.
Usage: python_turns.py STEMS_FILE"""
import collections
import sys

import tarnel
from python_bench import best_of


def main():
    with open(sys.argv[1], encoding="utf-8") as lines:
        stems = [line.rstrip("\n") for line in lines if line.strip()]
    calls = [(s, a, p, x) for s in stems[:8] for a in tarnel.ARGUMENTS for p in tarnel.ARGUMENTS
             for x in tarnel.PREFIXES]
    build = tarnel.build

    def run_calls():
        for s, a, p, x in calls:
            build(s, a, p, x)

    build_s = best_of(3, run_calls)
    expand_s = best_of(1, lambda: collections.deque(tarnel.expand(stems), maxlen=0))
    forms = [row[4] for row in tarnel.expand(stems)][::95][:100_000]
    listed = tarnel.StemList(stems)
    analyse_s = best_of(1, lambda: tarnel.analyse_many(forms, listed))
    print(f"{len(calls) / build_s:.0f} {expand_s:.6f} {analyse_s:.6f}")


if __name__ == "__main__":
    main()
