"""Person-indexed verb forms of the Tarnel language.

The same engine as the window `tarnel` and the command `tarnel-forms`, with
the same results:

    >>> import tarnel
    >>> tarnel.build("ta", "ŋô", "cə̂", "næ")
    tarnel.Outcome(kind='form', text='nætɑŋ')
    >>> tarnel.build("ta", 1, 8, 3).text          # menu numbers, as in --list
    'nætɑŋ'
    >>> [r.stem for r in tarnel.analyse("nutɑŋ", stems=tarnel.StemList(["ta", "tap"]))]
    ['ta', 'tap', 'ta', 'tap']
    >>> reading = tarnel.analyse("nutɑŋ", stems=tarnel.StemList([("ta", "go out")]))[0]
    >>> reading.meaning, reading.gloss               # glossed as --stems glosses it
    ('go out', 'ORI-INV-go.out-3>1')

Building: build(), segment(), paradigm(). Going back from forms: analyse(),
analyse_many(), StemList (of stems, or of (stem, meaning) pairs). Every form of a stem list: expand(). The menus:
ARGUMENTS (the thirteen argument forms) and PREFIXES (the eight
orientational prefixes, the first empty). Texts are compared code point for
code point and never normalised: "ŋô" is U+014B U+006F U+0302, and a
precomposed U+00F4 is another letter (the ValueError says which entry was
probably meant).
"""

from tarnel._tarnel import (
    ARGUMENTS,
    PREFIXES,
    Expansion,
    Outcome,
    Reading,
    Segmented,
    StemList,
    __version__,
    _paradigm_grid,
    analyse,
    analyse_many,
    build,
    expand,
    segment,
)

__all__ = [
    "ARGUMENTS",
    "PREFIXES",
    "Expansion",
    "Outcome",
    "Paradigm",
    "Reading",
    "Segmented",
    "StemList",
    "__version__",
    "analyse",
    "analyse_many",
    "build",
    "expand",
    "paradigm",
    "segment",
]

# The compiled functions belong to this module, for help() and pickle.
for _function in (analyse, analyse_many, build, expand, segment):
    _function.__module__ = __name__
del _function

_NO_PAIRING = "Are you fucking kidding me?"
_NO_FORM = "No form for this stem"


class Paradigm:
    """Every agent × patient outcome of one stem and prefix: 13 × 13 Outcomes.

    ``table[a][p]`` is the Outcome for agent ``ARGUMENTS[a]`` and patient
    ``ARGUMENTS[p]``. ``rows()`` gives the cells as text, with "" wherever
    there is no form (as ``tarnel-forms --paradigm --tsv`` does). ``str()``
    (and so ``print``) gives the grid of ``tarnel-forms --paradigm``, columns
    aligned; in a notebook it shows as a table. In both, "·" marks where
    agent and patient make no pairing and "–" where this stem has no form.
    """

    __slots__ = ("stem", "prefix", "_cells", "_as_typed")

    def __init__(self, stem, prefix, cells, as_typed=False):
        self.stem = stem
        self.prefix = prefix
        self._cells = cells
        self._as_typed = as_typed

    def __len__(self):
        return len(self._cells)

    def __getitem__(self, agent):
        return self._cells[agent]

    def __iter__(self):
        return iter(self._cells)

    def rows(self):
        """The 13 rows of cells as text: the form, or "" where there is none."""
        return [[c.text if c.kind == "form" else "" for c in row] for row in self._cells]

    @staticmethod
    def _mark(cell):
        if cell.kind == "form":
            return cell.text
        if cell.text == _NO_PAIRING:
            return "·"
        if cell.text == _NO_FORM:
            return "–"
        return cell.text

    def __repr__(self):
        return f"<tarnel.Paradigm of {self.stem!r} with prefix {self.prefix!r}>"

    def __str__(self):
        return _paradigm_grid(self.stem, self.prefix, as_typed=self._as_typed)

    def _repr_html_(self):
        from html import escape

        head = "".join(f"<th>{escape(p)}</th>" for p in ARGUMENTS)
        body = []
        for agent, row in zip(ARGUMENTS, self._cells):
            cells = "".join(f"<td>{escape(self._mark(c))}</td>" for c in row)
            body.append(f"<tr><th>{escape(agent)}</th>{cells}</tr>")
        caption = escape(f"{self.stem} {self.prefix}".strip())
        return (
            f"<table><caption>{caption}: agent ↓, patient →</caption>"
            f"<thead><tr><th></th>{head}</tr></thead><tbody>{''.join(body)}</tbody></table>"
        )


def paradigm(stem, prefix="", *, as_typed=False):
    """paradigm(stem, prefix="", *, as_typed=False) -> Paradigm

    Every agent × patient outcome of `stem` with this prefix (a menu text or
    number, as for build()): a 13 × 13 table of Outcomes, agents down and
    patients across, in menu order. Errors as for build().
    """
    first = build(stem, 1, 1, prefix, as_typed=as_typed)  # checks stem and prefix once
    del first
    cells = [
        [build(stem, a, p, prefix, as_typed=as_typed) for p in range(1, 14)]
        for a in range(1, 14)
    ]
    return Paradigm(stem, prefix, cells, as_typed)
