#!/usr/bin/env python3
"""Writes the speller tests' generated stem list (2,000 stems by default) to
stdout: syllables of onsets and vowels with codas, as bench/make_stems.sh
makes them, and beside them the stems that try a dictionary's edges: stems
ending in "əɣ", stems with no vowel, stems that share a base (the same
stem before the last vowel) or a tail, stems that are a tail alone (no
base), stems that look like prefix parts or rhymes, stems with a combining
mark, and long stems up to the longest a spelling checker takes.
Deterministic: the same list every time."""
import sys

ONSETS = "t k p m n s ŋ ɲ ɟ χ ʁ ɕ ç l r b g d v".split()
VOWELS = "a e i o u ə æ ɑ".split()
CODAS = ["", "p", "t", "k", "ɣ", "s", "n", "ŋ", "st", "ŋk"]


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    seed = 12345
    stems = []
    seen = set()

    def add(stem):
        if stem not in seen:
            seen.add(stem)
            stems.append(stem)

    def rand():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % 2147483648
        return seed // 65536

    # The edges first, so that a shorter list keeps them.
    for stem in ["a", "e", "əɣ", "u", "nu", "ku", "æ", "kə", "næ", "ɑŋ", "un", "ʊŋ", "an", "ɪj", "æj",
                 "t", "k", "ŋ", "tk", "sp", "nt", "kɣ", "ɣ", "ɲɟ", "ət", "ast", "iŋk",
                 "tâ", "kəɣ", "kə̂ɣ", "nəɣ", "əɣəɣ", "taəɣ", "kuəɣ", "təɣt", "ɑɣ"]:
        add(stem)
    for base in ["k", "tam", "ŋar", "bəl", "u", "æ"]:  # shared bases and shared tails
        for tail in ["a", "e", "i", "o", "u", "ə", "æ", "ɑ", "at", "ɑŋk", "əɣ", "ist", "ek"]:
            add(base + tail)
    for length in [20, 60, 100, 140]:  # long stems, the last near the longest word
        syllables = []
        while len("".join(syllables).encode()) < length * 2:
            r = rand()
            syllables.append(ONSETS[r % len(ONSETS)] + VOWELS[(r // 19) % len(VOWELS)])
        add("".join(syllables) + CODAS[length % len(CODAS)])
    add("ŋə" * 73 + "t")  # a form of "nu" + this + "ʊŋ" is 298 bytes: within the bound
    i = 0
    while len(stems) < count:
        i += 1
        syllables = i % 4 + 1
        stem = ""
        for _ in range(syllables):
            r = rand()
            stem += ONSETS[r % len(ONSETS)] + VOWELS[(r // len(ONSETS)) % len(VOWELS)]
        if i % 9 == 0:
            stem += "əɣ"
        elif i % 13 == 0:
            stem += "\u0302"
        elif i % 17 == 0:
            stem = stem[:-1]  # ends in an onset: may have no vowel left
        else:
            stem += CODAS[(i * 7) % len(CODAS)]
        if stem:
            add(stem)
    sys.stdout.write("".join(stem + "\n" for stem in stems[:count]))


main()
