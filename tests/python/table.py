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


PERSON_WORDS = {"first": 1, "second": 2, "third": 3}


def menu_persons(cli):
    """Each argument form's person (1, 2 or 3), as `tarnel-forms --list` gives it."""
    out, _ = cli(["--list"])
    persons = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[3] == "person" and fields[2] in PERSON_WORDS:
            persons[fields[1]] = PERSON_WORDS[fields[2]]
    assert len(persons) == len(tarnel.ARGUMENTS)
    return persons


def tsv_entries(field):
    """The entries of a set as --analyse --tsv writes it (see tsv_set)."""
    if field.startswith("{") and field.endswith("}"):
        return field[1:-1].split(",")
    return [field]


def check_persons(reading, agents, patients, gloss, persons):
    """A Reading's agent_person and patient_person against a row of the
    command line: the persons of the agents and patients it names (by
    --list), and the last gloss of its gloss column, "agent>patient"."""
    assert {persons[a] for a in tsv_entries(agents)} == {reading.agent_person}, (reading, agents)
    assert {persons[p] for p in tsv_entries(patients)} == {reading.patient_person}, (reading, patients)
    assert gloss.rsplit("-", 1)[-1] == f"{reading.agent_person}>{reading.patient_person}", (reading, gloss)
