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
analyse_many(), StemList (of stems, or of (stem, meaning) pairs), and
running text word by word: gloss_text(). Every form of a stem list: expand(),
and as a deck for Anki: anki_deck(); its Hunspell spelling dictionary:
speller(). A form's grammatical features: features(). The menus:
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
    _features,
    _gloss_lines,
    _paradigm_text,
    _render_analysis,
    _render_formatted,
    analyse,
    analyse_many,
    anki_deck,
    build,
    expand,
    segment,
    speller,
)

__all__ = [
    "ARGUMENTS",
    "PREFIXES",
    "Expansion",
    "Features",
    "GlossedLine",
    "GlossedText",
    "Outcome",
    "Paradigm",
    "Reading",
    "Segmented",
    "StemList",
    "Word",
    "__version__",
    "analyse",
    "analyse_many",
    "anki_deck",
    "build",
    "expand",
    "features",
    "gloss_text",
    "paradigm",
    "render_analysis",
    "segment",
    "speller",
]

# The compiled functions belong to this module, for help() and pickle.
for _function in (analyse, analyse_many, anki_deck, build, expand, segment):
    _function.__module__ = __name__
del _function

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
        if cell.kind == "no pairing":
            return "·"
        if cell.kind == "no form":
            return "–"
        return cell.text

    def __repr__(self):
        return f"<tarnel.Paradigm of {self.stem!r} with prefix {self.prefix!r}>"

    def grid(self, width=0, *, segment=False):
        """The grid of ``tarnel-forms --paradigm``, cut into panels of at most
        `width` columns (0: no limit) with its legend; with `segment`, each
        form cut into morphs and a line of glosses under each row. A width
        below 0 or over the platform's largest size raises ValueError."""
        return _paradigm_text(
            self.stem, self.prefix, as_typed=self._as_typed, width=width, segment=segment
        )

    def tsv(self, *, segment=False):
        """The rows of ``tarnel-forms --paradigm --tsv`` (with `segment`, the
        forms cut into morphs), each ended by a line feed."""
        return _paradigm_text(self.stem, self.prefix, as_typed=self._as_typed, segment=segment, tsv=True)

    def __str__(self):
        return self.grid().rstrip("\n")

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


class Word:
    """One word of a line of text (letters and combining marks; a hyphen or an
    apostrophe ends a word), with its readings.

    ``token`` is the word as written and ``offset`` where it starts in its
    line (in code points). ``readings`` are the Readings of the word as
    written; a capitalised word is also read in lower case: ``lowered`` is
    then that word and ``lowered_readings`` its Readings (else None and []).
    With a StemList, only readings of listed stems, each with its meaning.
    """

    __slots__ = ("token", "offset", "lowered", "readings", "lowered_readings")

    def __init__(self, token, offset, lowered, readings, lowered_readings):
        self.token = token
        self.offset = offset
        self.lowered = lowered
        self.readings = readings
        self.lowered_readings = lowered_readings

    def __repr__(self):
        count = len(self.readings) + len(self.lowered_readings)
        return f"<tarnel.Word {self.token!r} at {self.offset} with {count} readings>"


class GlossedLine:
    """One line of a glossed text: its ``number`` (from 1, blank lines
    counted as the command line counts them), its ``text``, its ``words``
    and its ``translation`` (None when it has none)."""

    __slots__ = ("number", "text", "words", "translation")

    def __init__(self, number, text, words, translation=None):
        self.number = number
        self.text = text
        self.words = words
        self.translation = translation

    def __repr__(self):
        return f"<tarnel.GlossedLine {self.number} with {len(self.words)} words>"


class GlossedText:
    """What gloss_text() gives: ``lines`` (GlossedLines, blank lines left
    out), iterable and indexable like them, and ``render()``."""

    __slots__ = ("text", "stems", "lines", "translations")

    def __init__(self, text, stems, lines, translations=False):
        self.text = text
        self.stems = stems
        self.lines = lines
        self.translations = translations

    def __len__(self):
        return len(self.lines)

    def __getitem__(self, index):
        return self.lines[index]

    def __iter__(self):
        return iter(self.lines)

    def __repr__(self):
        return f"<tarnel.GlossedText of {len(self.lines)} lines>"

    def render(self, format="interlinear", *, width=80, segment=False, header=False,
               translation_language="en", readings=None, language="qaa-x-tarnel",
               gloss_language="en"):
        """render(format="interlinear", *, width=80, segment=False, header=False, translation_language="en", readings=None, language="qaa-x-tarnel", gloss_language="en") -> str

        The text as ``tarnel-forms --analyse --text --format FORMAT`` writes
        it, byte for byte. FORMAT is "interlinear" (its explanatory ``#``
        lines, then each line and its words over their readings in columns
        that wrap at `width`, 80 as the command line's into a file or pipe, 0
        for no limit; control characters shown escaped), "tsv" (one row per
        reading, exact; `segment` adds the morphs and gloss columns and
        `header` the column names, as ``--segment`` and ``--header`` do),
        "gb4e" or "expex" (LaTeX examples), "toolbox" (a record per line) or
        "conllu" (a sentence per line; `translation_language` names the
        language of ``# text_CODE``: ASCII letters, digits and hyphens,
        starting with a letter, as "en" or "pt-BR"; any other text raises
        ValueError with the reason) or "flextext" (FLEx's interlinear XML;
        `language` and `gloss_language` name the writing systems of the text
        and of the glosses, `translation_language` that of the translations,
        as ``--language``, ``--gloss-language`` and
        ``--translation-language`` do). A text glossed with translations
        carries each line's translation into every format. The lines
        gloss_text() skipped are left out, as the command line leaves them
        out. `readings` is the text of a TSV written by
        ``render("tsv", header=True)`` from which rows were deleted (a
        byte-order mark before it is dropped): a word then shows only its
        kept readings, as with ``--readings``; a row that matches nothing
        raises ValueError naming its line. A width below 0 or over the
        platform's largest size raises ValueError, never cut down to fit; a
        wrong type, TypeError. A long call stops at Control-C
        (KeyboardInterrupt).
        """
        if not isinstance(format, str):
            raise TypeError(f"format must be str, not {type(format).__name__}")
        if not isinstance(width, int) or isinstance(width, bool):
            raise TypeError(f"width must be int, not {type(width).__name__}")
        for name, value in (("segment", segment), ("header", header)):
            if not isinstance(value, bool):
                raise TypeError(f"{name} must be bool, not {type(value).__name__}")
        if format != "tsv" and (segment or header):
            raise ValueError("segment and header belong to the tsv format")
        for name, value in (("translation_language", translation_language),
                            ("language", language), ("gloss_language", gloss_language)):
            if not isinstance(value, str):
                raise TypeError(f"{name} must be str")
        if readings is not None and not isinstance(readings, str):
            raise TypeError(f"readings must be str (a TSV's text) or None, not {type(readings).__name__}")
        return _render_formatted(self.text, self.stems, format, segment, width,
                                 self.translations, translation_language, readings, header,
                                 language, gloss_language)

    def __str__(self):
        return self.render()


_ANALYSIS_FORMATS = ("person", "tsv")


def render_analysis(form, stems=None, *, format="person", segment=False, header=None):
    """render_analysis(form, stems=None, *, format="person", segment=False, header=None) -> str

    The readings of `form` as ``tarnel-forms --analyse`` writes them: for a
    person (with its explanatory ``#`` lines unless `header` is False), or
    "tsv" (one row per reading; `segment` adds the morphs and gloss columns,
    and `header` True the column names, as ``--tsv --segment --header`` do).
    With `stems` (a StemList), only readings of listed stems, glossed by
    their meanings.
    """
    if format not in _ANALYSIS_FORMATS:
        raise ValueError(f"format must be one of {', '.join(_ANALYSIS_FORMATS)}, not {format!r}")
    if header is None:
        header = format == "person"
    for name, value in (("segment", segment), ("header", header)):
        if not isinstance(value, bool):
            raise TypeError(f"{name} must be bool, not {type(value).__name__}")
    if format == "person" and segment:
        raise ValueError("segment belongs to the tsv format")
    return _render_analysis(form, stems, format == "tsv", segment, header)


def gloss_text(text, stems=None, *, translations=False):
    """gloss_text(text, stems=None, *, translations=False) -> GlossedText

    Running text glossed word by word, as ``tarnel-forms --analyse --text``
    reads it: per line (split at line feeds; a CR before one dropped; blank
    lines skipped but counted), per word, its readings, each with its stem's
    meaning when `stems` (a StemList) gives one; with `stems`, only readings
    of listed stems. ``render()`` writes it as the command line does.
    With `translations`, each line is "text TAB translation" (as with
    ``--translations``): the translation is never read and each line keeps
    it. A line the command line skips and reports is skipped too and named
    in one UserWarning ("line N: reason", one a line): a line over 1 MiB,
    and with `translations` a line whose translation holds another TAB. A
    text that is not str raises TypeError. A long call stops at Control-C
    (KeyboardInterrupt).
    """
    lines = [
        GlossedLine(number, line, [Word(*word) for word in words], translation)
        for number, line, words, translation in _gloss_lines(text, stems, translations)
    ]
    return GlossedText(text, stems, lines, translations)


class Features:
    """The grammatical features of one form, as features() gives them.

    ``kind`` and ``text`` are build()'s: 'form' and the form, or 'no stem',
    'no pairing' or 'no form' and the message. ``names`` is a tuple of the
    features' names in the library's order: 'direct', 'inverse' or 'third-on-third'; 'prefix' or
    'no-prefix'; 'əɣ' where the stem's final əɣ built as u; then 'ending-ŋ',
    'ending-n', 'ending-j' or 'no-ending' (empty without a form). ``reason``
    says on one line why the form is so ('' without a form), as
    ``tarnel-forms --features`` does. ``"inverse" in features`` asks for one.
    """

    __slots__ = ("kind", "text", "names", "reason")

    def __init__(self, kind, text, names, reason):
        self.kind = kind
        self.text = text
        self.names = names
        self.reason = reason

    def __contains__(self, name):
        return name in self.names

    def __iter__(self):
        return iter(self.names)

    def __eq__(self, other):
        if not isinstance(other, Features):
            return NotImplemented
        return (self.kind, self.text, self.names, self.reason) == (
            other.kind, other.text, other.names, other.reason)

    def __hash__(self):
        return hash((self.kind, self.text, self.names, self.reason))

    def __repr__(self):
        return f"tarnel.Features(kind={self.kind!r}, text={self.text!r}, names={self.names!r})"


def features(stem, agent, patient, prefix="", *, as_typed=False):
    """features(stem, agent, patient, prefix="", *, as_typed=False) -> Features

    Which grammatical features the form of `stem` for this agent, patient
    and prefix has (arguments and errors as for build()): direct, inverse or
    third on third; with or without a prefix; the əɣ rule; its ending; and
    why the form is so, from the library's own cut of the form.
    """
    kind, text, names, reason = _features(stem, agent, patient, prefix, as_typed=as_typed)
    return Features(kind, text, names, reason)


features.__module__ = __name__
