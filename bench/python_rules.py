"""The rules of the verb forms in plain Python, as a documenter would write
them: the yardstick of bench/python_bench.py. Same signature and the same
checks as tarnel.build (menu texts or numbers, TypeError and ValueError),
returning a (kind, text) pair; tests/python/test_plain_rules.py checks that
it agrees with the module."""

ONE = ["\u014bo\u0302", "\u014bg\u0259\u0302ne", "\u014bgi\u0302", "g\u0259\u0272\u025fi\u0302"]
SF1 = ["\u014b", "j", "j", "j"]
TWO = ["nu\u0302", "ne\u0302ne", "ne\u0302\u0272\u025fi"]
THREE = ["c\u0259\u0302", "\u00e6t\u0259\u0302", "c\u0259\u0302ne", "c\u0259\u0302\u025fi",
         "\u00e6t\u0259\u0302ne", "\u00e6t\u0259\u0302\u025fi"]
ARGUMENTS = ONE + TWO + THREE
PREFIXES = ["", "\u00e6", "n\u00e6", "k\u0259", "n\u0259", "v\u0259", "l\u00e6", "r\u0259"]
PERSON = [1] * 4 + [2] * 3 + [3] * 6
VOWELS = set("ieæɑoauə")

_ARGUMENT_AT = {text: i for i, text in enumerate(ARGUMENTS)}
_PREFIX_AT = {text: i for i, text in enumerate(PREFIXES)}

EMPTY_STEM = ("no stem", "Please enter a verb stem")
NO_PAIRING = ("no pairing", "Are you fucking kidding me?")
NO_FORM = ("no form", "No form for this stem")


def _choose(value, menu, at, as_typed, what):
    """The menu position (None for a text taken as typed) and the text."""
    if type(value) is int:
        if 1 <= value <= len(menu):
            return value - 1, menu[value - 1]
        raise ValueError(f"{what} number must be 1 to {len(menu)}, not {value}")
    if isinstance(value, str):
        position = at.get(value)
        if position is not None:
            return position, value
        if not value.isascii():
            value.encode("utf-8")  # a lone surrogate raises UnicodeEncodeError
        if as_typed:
            return None, value
        raise ValueError(f"{what} {value!r} is not in the menu")
    raise TypeError(f"{what} must be str or int, not {type(value).__name__}")


def build(stem, agent, patient, prefix="", *, as_typed=False):
    if not isinstance(stem, str):
        raise TypeError(f"stem must be str, not {type(stem).__name__}")
    if not stem.isascii():
        stem.encode("utf-8")
    if type(as_typed) is not bool:
        raise TypeError("as_typed must be bool")
    a, _ = _choose(agent, ARGUMENTS, _ARGUMENT_AT, as_typed, "AGENT")
    p, _ = _choose(patient, ARGUMENTS, _ARGUMENT_AT, as_typed, "PATIENT")
    _, prefix = _choose(prefix, PREFIXES, _PREFIX_AT, as_typed, "PREFIX")
    if not stem:
        return EMPTY_STEM
    agent_person = 0 if a is None else PERSON[a]
    patient_person = 0 if p is None else PERSON[p]

    if agent_person == 3 and patient_person == 3:
        return ("form", prefix[:-1] + "u" + stem if prefix else stem)
    if agent_person == 1 and patient_person == 3:
        inverse, ending = False, SF1[a]
    elif agent_person == 3 and patient_person == 1:
        inverse, ending = True, SF1[p]
    elif agent_person == 2 and patient_person == 3:
        inverse, ending = False, "n"
    elif agent_person == 3 and patient_person == 2:
        inverse, ending = True, "n"
    elif agent_person == 1 and patient_person == 2:
        inverse, ending = False, "n"
    elif agent_person == 2 and patient_person == 1:
        inverse, ending = True, SF1[p]
    else:
        return NO_PAIRING

    work = stem[:-2] + "u" if stem.endswith("əɣ") else stem
    at = len(work) - 1
    while at >= 0 and work[at] not in VOWELS:
        at -= 1
    if at < 0:
        return NO_FORM
    vowel = work[at]
    if ending == "n":
        rhyme = vowel + "n"
    elif ending == "ŋ":
        rhyme = "ʊŋ" if vowel in "uə" else "ɑŋ"
    elif vowel in "eæɑ":
        rhyme = "æj"
    elif vowel == "i":
        rhyme = "ɪj"
    else:
        return NO_FORM
    if inverse:
        prefix = prefix[:-1] + "u" if prefix else "u"
    return ("form", prefix + work[:at] + rhyme)


def expand(stems, prefix=None):
    """Every form row of every stem, looping over stems, persons and prefixes."""
    prefixes = PREFIXES if prefix is None else [_choose(prefix, PREFIXES, _PREFIX_AT, False, "PREFIX")[1]]
    for stem in stems:
        if not stem:
            continue
        for agent in ARGUMENTS:
            for patient in ARGUMENTS:
                for x in prefixes:
                    kind, text = build(stem, agent, patient, x)
                    if kind == "form":
                        yield (stem, agent, patient, x, text)


def form_index(stems):
    """Every form of every stem, once, in a dictionary: form -> its readings."""
    index = {}
    for stem, agent, patient, prefix, form in expand(stems):
        index.setdefault(form, []).append((stem, agent, patient, prefix))
    return index
