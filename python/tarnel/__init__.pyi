import os
from typing import Iterable, Iterator, Literal, NamedTuple, Optional, Union

__version__: str
ARGUMENTS: tuple[str, ...]
PREFIXES: tuple[str, ...]

Choice = Union[str, int]

class Outcome(NamedTuple):
    kind: Literal["form", "message"]
    text: str

class Segmented(NamedTuple):
    kind: Literal["form", "message"]
    text: str
    morphs: str
    gloss: str

class Reading(NamedTuple):
    stem: str
    exact: bool
    agents: tuple[str, ...]
    patients: tuple[str, ...]
    prefixes: tuple[str, ...]
    agent_person: int
    patient_person: int
    morphs: str
    gloss: str
    meaning: Optional[str]

StemItem = Union[str, tuple[str, str]]

class StemList:
    def __init__(self, source: Union[str, os.PathLike[str], Iterable[StemItem]]) -> None: ...
    def __len__(self) -> int: ...
    @property
    def has_meanings(self) -> bool: ...

class Paradigm:
    stem: str
    prefix: Choice
    def __len__(self) -> int: ...
    def __getitem__(self, agent: int) -> list[Outcome]: ...
    def __iter__(self) -> Iterator[list[Outcome]]: ...
    def rows(self) -> list[list[str]]: ...
    def _repr_html_(self) -> str: ...

def build(
    stem: str, agent: Choice, patient: Choice, prefix: Choice = "", *, as_typed: bool = False
) -> Outcome: ...
def segment(
    stem: str, agent: Choice, patient: Choice, prefix: Choice = "", *, as_typed: bool = False
) -> Segmented: ...
def paradigm(stem: str, prefix: Choice = "", *, as_typed: bool = False) -> Paradigm: ...
def analyse(form: str, stems: Optional[StemList] = None) -> list[Reading]: ...
def analyse_many(forms: Iterable[str], stems: Optional[StemList] = None) -> list[list[Reading]]: ...
def expand(
    stems: Iterable[StemItem], prefix: Optional[Choice] = None, *, as_typed: bool = False
) -> Iterator[tuple[str, ...]]: ...
