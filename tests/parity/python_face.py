"""Answers the parity table (cases.tsv) through the Python module, in the
form of tests/parity/README.md, on stdout.
Usage: python_face.py CASES STEMS

A field of digits is a menu number, given as an int (a str is always a text
in Python). The module's reasons name its own menus and keyword
("tarnel.ARGUMENTS", "as_typed=True") where the command line names its
options; those words alone are put back to compare the rest of the reason."""
import os
import sys
import warnings

import tarnel

FACE_WORDS = [
    ("tarnel.ARGUMENTS", "--list"),
    ("tarnel.PREFIXES", "--list"),
    ("as_typed=True", "--as-typed"),
]


def choice(field):
    return int(field) if field.isdigit() else field


def command_line_words(reason):
    for own, theirs in FACE_WORDS:
        reason = reason.replace(own, theirs)
    return reason


def without_header(text):
    return "".join(line for line in text.splitlines(True) if not line.startswith("#"))


def answer_form(fields, as_typed=False, segment=False):
    stem, agent, patient, prefix = fields
    call = tarnel.segment if segment else tarnel.build
    try:
        outcome = call(stem, choice(agent), choice(patient), choice(prefix), as_typed=as_typed)
    except ValueError as error:
        return f"refused: {command_line_words(str(error))}\n"
    if outcome.kind == "form":
        out = f"form: {outcome.text}\n"
        if segment:
            out += f"morphs: {outcome.morphs}\ngloss: {outcome.gloss}\n"
        return out
    return f"{outcome.kind}: {outcome.text}\n"


def answer_cells(stem, prefix):
    """Every cell of the paradigm: its Outcome, segment()'s morphs and gloss
    for a form, and for a cell without one the mark the grid's legend
    gives its kind."""
    table = tarnel.paradigm(stem, prefix)
    marks = {}
    for line in table.grid().splitlines():
        mark, _, meaning = line.partition(" ")
        if meaning == "no pairing of these persons":
            marks["no pairing"] = mark
        elif meaning == "no form for this stem":
            marks["no form"] = mark
    out = ""
    for agent, row in enumerate(table, 1):
        for patient, cell in enumerate(row, 1):
            if cell.kind == "form":
                cut = tarnel.segment(stem, agent, patient, prefix)
                out += f"{agent}\t{patient}\tform\t{cell.text}\t{cut.morphs}\t{cut.gloss}\n"
            else:
                out += f"{agent}\t{patient}\t{cell.kind}\t{marks.get(cell.kind, '')}\n"
    return out


def answer(kind, fields, stems):
    if kind == "stem_line":
        stem, meaning = fields
        try:
            tarnel.StemList([(stem, meaning) if meaning else stem])
        except ValueError as error:
            return f"refused: {error}\n"
        return "kept\n"
    if kind == "stem_entry":
        stem, meaning = fields
        try:
            tarnel.StemList([(stem, meaning)])
        except ValueError as error:
            return f"refused: {error}\n"
        return "kept\n"
    if kind == "cells":
        return answer_cells(*fields)
    if kind == "form":
        return answer_form(fields)
    if kind == "as_typed":
        return answer_form(fields, as_typed=True)
    if kind == "segment":
        return answer_form(fields, segment=True)
    if kind == "features":
        stem, agent, patient, prefix = fields
        try:
            found = tarnel.features(stem, choice(agent), choice(patient), choice(prefix))
        except ValueError as error:
            return f"refused: {command_line_words(str(error))}\n"
        if found.kind != "form":
            return f"{found.kind}: {found.text}\n"
        return f"form: {found.text}\nfeatures: {' '.join(found.names)}\nreason: {found.reason}\n"
    if kind == "anki":
        stem, meaning, prefix, deck = fields
        item = (stem, meaning) if meaning else stem
        return tarnel.anki_deck([item], None if prefix == "*" else choice(prefix),
                                deck=deck or None)
    if kind == "paradigm":
        stem, prefix, width, segment = fields
        table = tarnel.paradigm(stem, choice(prefix))
        if width == "tsv":
            return table.tsv(segment=segment == "1")
        return table.grid(int(width), segment=segment == "1")
    if kind == "expand":
        stem, meaning, prefix, segment = fields
        item = (stem, meaning) if meaning else stem
        rows = tarnel.expand([item], None if prefix == "*" else choice(prefix),
                             segment=segment == "1")
        return "".join("\t".join(row) + "\n" for row in rows)
    if kind in ("analyse", "analyse_list"):
        listed = stems if kind == "analyse_list" else None
        return ("person:\n" + without_header(tarnel.render_analysis(fields[0], listed))
                + "tsv:\n" + tarnel.render_analysis(fields[0], listed, format="tsv", segment=True))
    if kind in ("text", "text_list"):
        glossed = tarnel.gloss_text(fields[0] + "\n", stems if kind == "text_list" else None)
        return ("interlinear:\n" + without_header(glossed.render(width=60))
                + "tsv:\n" + glossed.render("tsv", segment=True))
    if kind == "formatted":
        form, line, translation, listed = fields
        text = f"{line}\t{translation}\n" if translation else line + "\n"
        glossed = tarnel.gloss_text(text, stems if listed == "1" else None,
                                    translations=bool(translation))
        options = {"width": 60} if form == "interlinear" else {}
        if form == "tsv":
            options["header"] = True
        return glossed.render(form, **options)
    if kind == "lift":
        language, gloss_language, category, line = fields
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            lexicon = tarnel.StemList(LEXICON, language=language or None,
                                      gloss_language=gloss_language or None,
                                      lift_category=category or None)
        # A warning may name several entries, a line each.
        refused = "".join(line.removeprefix(LEXICON + ": ") + "\n"
                          for w in caught for line in str(w.message).splitlines())
        glossed = tarnel.gloss_text(line + "\n", lexicon)
        return "refused:\n" + refused + "interlinear:\n" + without_header(glossed.render(width=60))
    if kind == "speller":
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            listed = tarnel.StemList(LEXICON) if fields[0] == "lift" else stems
            aff, dic = tarnel.speller(listed)
        return "aff:\n" + aff + "dic:\n" + dic
    raise SystemExit(f"python_face: no answer for the kind {kind!r}: the module lacks it")


LEXICON = ""


def main():
    global LEXICON
    cases, stems_path = sys.argv[1], sys.argv[2]
    # The LIFT lexicon of the lift and speller kinds, beside the table.
    LEXICON = os.path.realpath(os.path.join(os.path.dirname(cases), "..", "glossing", "lift",
                                            "lexicon.lift"))
    stems = tarnel.StemList(stems_path)
    out = sys.stdout
    with open(cases, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            case, kind, *fields = line.split("\t")
            out.write(f"=== {case}\n")
            out.write(answer(kind, fields, stems))


if __name__ == "__main__":
    main()
