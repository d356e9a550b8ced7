#!/usr/bin/python3
"""A strict check of CoNLL-U: exits 1 naming the first fault of each file.

Sentences are blocks of comment lines and token rows ended by a blank line.
Each token row has ten TAB-separated columns, none empty; IDs run 1..n in
every sentence; FORM and LEMMA hold no TAB; UPOS is a universal tag; FEATS
is "_" or Name=Value pairs joined with "|", names (with an optional
[layer]) sorted case-insensitively and each given once; MISC is "_" or
Name=Value items joined with "|"; HEAD, DEPREL and DEPS are "_" or the
ordinary values; "# sent_id" and "# text" come once in each sentence, and
"# text" is the tokens joined, with a space after each but those marked
SpaceAfter=No (and the last).

Usage: conllu_check.py FILE...
"""
import re
import sys

UPOS = {"ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN", "NUM", "PART", "PRON",
        "PROPN", "PUNCT", "SCONJ", "SYM", "VERB", "X"}
FEATURE = re.compile(r"^([A-Z][A-Za-z0-9]*(?:\[[a-z0-9]+\])?)=([A-Z0-9][A-Za-z0-9]*(?:,[A-Z0-9][A-Za-z0-9]*)*)$")
MISC_ITEM = re.compile(r"^[A-Za-z][A-Za-z0-9_\[\]]*=[^|]*$")


class Fault(Exception):
    pass


def check_feats(feats):
    if feats == "_":
        return
    names = []
    for pair in feats.split("|"):
        match = FEATURE.match(pair)
        if not match:
            raise Fault(f"FEATS item {pair!r} is not Name=Value")
        names.append(match.group(1))
    if names != sorted(names, key=str.lower):
        raise Fault(f"FEATS {feats!r} are not sorted by name")
    if len(set(names)) != len(names):
        raise Fault(f"FEATS {feats!r} give a feature twice")


def check_misc(misc):
    if misc == "_":
        return []
    items = misc.split("|")
    for item in items:
        if not MISC_ITEM.match(item):
            raise Fault(f"MISC item {item!r} is not Name=Value")
    return items


def check_sentence(comments, rows):
    if not rows:
        raise Fault("a sentence with no token")
    keys = {}
    for comment in comments:
        match = re.match(r"^# ([a-z_A-Z0-9-]+) = (.*)$", comment)
        if match:
            if match.group(1) in keys:
                raise Fault(f"# {match.group(1)} comes twice")
            keys[match.group(1)] = match.group(2)
    for key in ("sent_id", "text"):
        if key not in keys:
            raise Fault(f"no # {key}")
    rebuilt = ""
    for number, row in enumerate(rows, 1):
        columns = row.split("\t")
        if len(columns) != 10:
            raise Fault(f"token {number}: {len(columns)} columns, not 10")
        if any(column == "" for column in columns):
            raise Fault(f"token {number}: an empty column")
        token_id, form, lemma, upos, xpos, feats, head, deprel, deps, misc = columns
        if token_id != str(number):
            raise Fault(f"token {number} has ID {token_id!r}")
        if upos not in UPOS:
            raise Fault(f"token {number}: UPOS {upos!r}")
        for name, value in (("FORM", form), ("LEMMA", lemma), ("XPOS", xpos)):
            if value != value.strip() or (name != "FORM" and name != "LEMMA" and " " in value):
                raise Fault(f"token {number}: {name} {value!r}")
        check_feats(feats)
        if not (head == "_" or head.isdigit()) or " " in deprel or " " in deps:
            raise Fault(f"token {number}: HEAD, DEPREL or DEPS")
        items = check_misc(misc)
        rebuilt += form
        if "SpaceAfter=No" not in items:
            rebuilt += " "
    if rebuilt.rstrip(" ") != keys["text"]:
        raise Fault(f"# text {keys['text']!r} is not the tokens joined: {rebuilt.rstrip(' ')!r}")


def check(text):
    if not text.endswith("\n"):
        raise Fault("the file does not end with a line feed")
    comments, rows, sentences = [], [], 0
    for number, line in enumerate(text.split("\n")[:-1], 1):
        try:
            if line == "":
                check_sentence(comments, rows)
                sentences += 1
                comments, rows = [], []
            elif line.startswith("#"):
                if rows:
                    raise Fault("a comment among the tokens")
                comments.append(line)
            else:
                rows.append(line)
        except Fault as fault:
            raise Fault(f"line {number}: {fault}") from None
    if comments or rows:
        raise Fault("the last sentence has no blank line after it")
    if sentences == 0:
        raise Fault("no sentence")
    return sentences


def main():
    status = 0
    for path in sys.argv[1:]:
        try:
            with open(path, encoding="utf-8") as stream:
                sentences = check(stream.read())
            print(f"{path}: {sentences} sentences, valid")
        except (Fault, UnicodeDecodeError) as fault:
            print(f"{path}: {fault}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
