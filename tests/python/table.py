"""A generated table of inputs shared by the comparisons with the command line."""
import tarnel

# Edge cases first: no stem, the əɣ rule, no vowel, ɑ and a, a combining
# mark after the vowel, a stem ending in a mark, a letter beyond the BMP, a
# letter beyond ASCII that Latin-1 holds (each a width of str).
EDGE_STEMS = ["", "ta", "tap", "kəɣ", "me", "pi", "sə", "pst", "tɑ", "ko\u0302", "kəɣ ", "\U0001D44Ea", "p\u00E9"]

ONSETS = ["t", "k", "ŋ", "ɲ", "ɟ", "χ", "s", "l"]
VOWELS = ["a", "e", "i", "o", "u", "ə", "æ", "ɑ"]
CODAS = ["", "p", "ɣ", "n", "\u0302"]


def generated_stems(count):
    """`count` stems of one to three syllables, made the same way every run."""
    stems, x = [], 12345
    for i in range(count):
        stem = ""
        for _ in range(i % 3 + 1):
            x = (x * 1103515245 + 12345) % 2147483648
            a = x >> 16
            stem += ONSETS[a % len(ONSETS)] + VOWELS[(a // len(ONSETS)) % len(VOWELS)]
        stem += "əɣ" if i % 7 == 0 else CODAS[i % len(CODAS)]
        stems.append(stem)
    return stems


STEMS = EDGE_STEMS + generated_stems(24)
# Texts the window's boxes may hold besides the menu entries: a precomposed
# letter, the empty text, a prefix of the wrong menu.
ODD_ARGUMENTS = ["\u014b\u00f4", "", "næ"]
ODD_PREFIXES = ["x", "ŋô", "e\u0302"]


def tsv_set(entries):
    """A set of menu entries as --analyse --tsv writes it."""
    if len(entries) == 1:
        return entries[0]
    return "{" + ",".join(e if e else "∅" for e in entries) + "}"


def all_prefixes():
    return list(tarnel.PREFIXES)
