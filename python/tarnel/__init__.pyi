import os
from _typeshed import structseq
from typing import Any, Iterable, Iterator, Literal, Optional, Union, final

__version__: str
ARGUMENTS: tuple[str, ...]
PREFIXES: tuple[str, ...]

_Choice = Union[str, int]
_Kind = Literal["form", "no stem", "no pairing", "no form"]

# The results are struct sequences (as os.stat_result is): tuples with named,
# read-only fields, not NamedTuples (no _replace, _asdict or _fields).
@final
class Outcome(structseq[Any], tuple[_Kind, str]):
    @property
    def kind(self) -> _Kind: ...
    @property
    def text(self) -> str: ...

@final
class Segmented(structseq[Any], tuple[_Kind, str, str, str]):
    @property
    def kind(self) -> _Kind: ...
    @property
    def text(self) -> str: ...
    @property
    def morphs(self) -> str: ...
    @property
    def gloss(self) -> str: ...

@final
class Reading(
    structseq[Any],
    tuple[
        str, bool, tuple[str, ...], tuple[str, ...], tuple[str, ...], int, int, str, str, Optional[str]
    ],
):
    @property
    def stem(self) -> str: ...
    @property
    def exact(self) -> bool: ...
    @property
    def agents(self) -> tuple[str, ...]: ...
    @property
    def patients(self) -> tuple[str, ...]: ...
    @property
    def prefixes(self) -> tuple[str, ...]: ...
    @property
    def agent_person(self) -> int: ...
    @property
    def patient_person(self) -> int: ...
    @property
    def morphs(self) -> str: ...
    @property
    def gloss(self) -> str: ...
    @property
    def meaning(self) -> Optional[str]: ...

_StemItem = Union[str, tuple[str, str]]

@final
class StemList:
    def __init__(
        self,
        source: Union[str, os.PathLike[str], Iterable[_StemItem]],
        *,
        language: Optional[str] = None,
        gloss_language: Optional[str] = None,
        lift_category: Optional[str] = None,
    ) -> None: ...
    def __len__(self) -> int: ...
    @property
    def has_meanings(self) -> bool: ...

@final
class Expansion(Iterator[tuple[str, ...]]):
    def __iter__(self) -> Expansion: ...
    def __next__(self) -> tuple[str, ...]: ...

class Paradigm:
    stem: str
    prefix: _Choice
    def __init__(
        self, stem: str, prefix: _Choice, cells: list[list[Outcome]], as_typed: bool = False
    ) -> None: ...
    def __len__(self) -> int: ...
    def __getitem__(self, agent: int) -> list[Outcome]: ...
    def __iter__(self) -> Iterator[list[Outcome]]: ...
    def rows(self) -> list[list[str]]: ...
    def grid(self, width: int = 0, *, segment: bool = False) -> str: ...
    def tsv(self, *, segment: bool = False) -> str: ...
    def _repr_html_(self) -> str: ...

class Word:
    token: str
    offset: int
    lowered: Optional[str]
    readings: list[Reading]
    lowered_readings: list[Reading]
    def __init__(
        self,
        token: str,
        offset: int,
        lowered: Optional[str],
        readings: list[Reading],
        lowered_readings: list[Reading],
    ) -> None: ...

class GlossedLine:
    number: int
    text: str
    words: list[Word]
    translation: Optional[str]
    def __init__(
        self, number: int, text: str, words: list[Word], translation: Optional[str] = None
    ) -> None: ...

class GlossedText:
    text: str
    stems: Optional[StemList]
    lines: list[GlossedLine]
    translations: bool
    def __init__(
        self,
        text: str,
        stems: Optional[StemList],
        lines: list[GlossedLine],
        translations: bool = False,
    ) -> None: ...
    def __len__(self) -> int: ...
    def __getitem__(self, index: int) -> GlossedLine: ...
    def __iter__(self) -> Iterator[GlossedLine]: ...
    def render(
        self,
        format: str = "interlinear",
        *,
        width: int = 80,
        segment: bool = False,
        header: bool = False,
        translation_language: str = "en",
        readings: Optional[str] = None,
        language: str = "qaa-x-tarnel",
        gloss_language: str = "en",
    ) -> str: ...

def build(
    stem: str, agent: _Choice, patient: _Choice, prefix: _Choice = "", *, as_typed: bool = False
) -> Outcome: ...
def segment(
    stem: str, agent: _Choice, patient: _Choice, prefix: _Choice = "", *, as_typed: bool = False
) -> Segmented: ...
def paradigm(stem: str, prefix: _Choice = "", *, as_typed: bool = False) -> Paradigm: ...
def analyse(form: str, stems: Optional[StemList] = None) -> list[Reading]: ...
def analyse_many(forms: Iterable[str], stems: Optional[StemList] = None) -> list[list[Reading]]: ...
def expand(
    stems: Iterable[_StemItem],
    prefix: Optional[_Choice] = None,
    *,
    as_typed: bool = False,
    segment: bool = False,
) -> Expansion: ...
class Features:
    kind: _Kind
    text: str
    names: tuple[str, ...]
    reason: str
    def __init__(self, kind: _Kind, text: str, names: tuple[str, ...], reason: str) -> None: ...
    def __contains__(self, name: object) -> bool: ...
    def __iter__(self) -> Iterator[str]: ...

def features(
    stem: str, agent: _Choice, patient: _Choice, prefix: _Choice = "", *, as_typed: bool = False
) -> Features: ...
def anki_deck(
    stems: Iterable[_StemItem],
    prefix: Optional[_Choice] = None,
    *,
    deck: Optional[str] = None,
    as_typed: bool = False,
) -> str: ...
def render_analysis(
    form: str,
    stems: Optional[StemList] = None,
    *,
    format: str = "person",
    segment: bool = False,
    header: Optional[bool] = None,
) -> str: ...
def gloss_text(
    text: str, stems: Optional[StemList] = None, *, translations: bool = False
) -> GlossedText: ...
def speller(stems: StemList) -> tuple[str, str]: ...
