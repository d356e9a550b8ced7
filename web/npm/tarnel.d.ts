// Tarnel verb forms: the engine as WebAssembly behind a small API, the same
// as the browser page's globalThis.tarnel. Await `ready` before any call.

/** The outcome of a form, the same four in every face: a form; "no stem"
 * (the stem is empty); "no pairing" (the persons make no pairing); "no form"
 * (this stem has no form for them). */
export type Outcome = "form" | "no stem" | "no pairing" | "no form";

/** What `build` gives: the outcome with the form or the message the window
 * shows in its place; or an error for a text the engine cannot take (a lone
 * surrogate, a text over 16 MiB of UTF-8) or when memory ran out. */
export type BuildResult =
  | { kind: Outcome; text: string }
  | { kind: "error"; text: string };

/** What `segment` gives: `build`'s result with the form cut into morphs
 * ("n-u-t-ɑŋ") and glossed ("ORI-INV-ta-3>1"); both empty without a form. */
export type SegmentResult =
  | { kind: Outcome; text: string; morphs: string; gloss: string }
  | { kind: "error"; text: string };

/** One reading of an analysed form. */
export interface Reading {
  /** The stem, or the set of stems it stands for: "t{i,e,æ,ɑ,o,a}…". */
  stem: string;
  /** True when `stem` is one stem, false for a set. */
  exact: boolean;
  /** The agents (argument-menu texts) that build the form. */
  agents: string[];
  /** The patients (argument-menu texts) that build the form. */
  patients: string[];
  /** The prefixes (prefix-menu texts, "" for none) that build the form. */
  prefixes: string[];
  agentPerson: 1 | 2 | 3;
  patientPerson: 1 | 2 | 3;
  /** The agents as the command line writes them: "any 3rd person", "{ŋô,ŋgî}". */
  agentText: string;
  /** The patients, likewise. */
  patientText: string;
  /** The prefixes, likewise: "∅" for no prefix. */
  prefixText: string;
  /** The form cut into morphs: "n-u-t-ɑŋ". */
  morphs: string;
  /** Their gloss: "ORI-INV-ta-3>1" (STEM where only a set is known). */
  gloss: string;
}

/** A reading as `analyse(form, stems, { grouped: true })` gives it: once,
 * with every listed stem it holds. */
export interface GroupedReading extends Reading {
  /** Its stems as the command line writes them: "ta (see)", "{ta,tap}". */
  stemsText: string;
  /** The meaning of its one listed stem, "" for none. */
  meaning: string;
}

/** What `analyse` gives: every reading, or an error (a lone surrogate, a
 * text over 16 MiB, a stem the list cannot hold, memory ran out). */
export type AnalyseResult =
  | { kind: "readings"; text: ""; readings: Reading[] }
  | { kind: "error"; text: string; readings: [] };
export type GroupedAnalyseResult =
  | { kind: "readings"; text: ""; readings: GroupedReading[] }
  | { kind: "error"; text: string; readings: [] };

/** An error: a text the library cannot take, with the reason. */
export type ErrorResult = { kind: "error"; text: string };
/** A text written by the library (`unread`: words or forms with no reading). */
export type TextResult = {
  kind: "text"; text: string; unread?: number; lines?: number;
  /** glossText: the lines over 1 MiB, skipped, each with the reason. */
  skipped?: { line: number; reason: string }[];
  /** glossText with { parts: true }: the output, in order (`text` is then ""). */
  parts?: string[];
} | ErrorResult;

/** A menu entry chosen by text, number or as typed; or the library's
 * reason (with its hint) for a field that is no entry. */
export type ChoiceResult =
  | { kind: "choice"; text: string; position: number | null; byNumber: boolean }
  | { kind: "message"; text: string; probable: number | null }
  | ErrorResult;

/** One cell of the paradigm: the form, "·" (no pairing) or "–" (no form). */
export type CellResult =
  | { kind: "form" | "no pairing" | "no form"; text: string; morphs: string; gloss: string }
  | ErrorResult;

/** Every row of a stem as `tarnel-forms --expand` writes them. */
export type ExpandResult = { kind: "rows"; text: string; count: number } | ErrorResult;

/** The formats of running text. */
export type TextFormat = "interlinear" | "tsv" | "gb4e" | "expex" | "toolbox" | "conllu" | "flextext";

export interface TextOptions {
  /** Default "interlinear". */
  format?: TextFormat;
  /** TSV: the morphs and gloss columns (as --segment). */
  segment?: boolean;
  /** Interlinear: the columns a block may take; 0 (default): no limit. */
  width?: number;
  /** The lines that open the output (comments, TSV column names). */
  header?: boolean;
  /** Each line is "text TAB translation" (glossText). */
  translations?: boolean;
  /** CoNLL-U: the CODE of "# text_CODE" (default "en"); FLExText: the
   * translation's language. */
  translationLanguage?: string;
  /** FLExText: the vernacular writing system (as --language; default
   * "qaa-x-tarnel"). */
  language?: string;
  /** FLExText: the glosses' writing system (as --gloss-language; default "en"). */
  glossLanguage?: string;
}

/** How a LIFT lexicon is read, as --language, --gloss-language and
 * --lift-category choose. */
export interface LiftOptions {
  /** The forms' writing system (default: each entry's first form). */
  language?: string;
  /** The glosses' writing system (default "en"). */
  glossLanguage?: string;
  /** Only senses of this grammatical category (default: every sense). */
  category?: string;
  decompose?: boolean;
}

/** A list of stems, indexed once for many analyses. Its memory is in the
 * engine: `free()` gives it back at once (otherwise when the object is
 * collected). A stem is a non-empty string of at most 1 MiB of UTF-8, a
 * list at most 32 MiB; a stem that breaks these throws a RangeError. */
export declare class StemList {
  /** @throws TypeError when `stems` is not an iterable of strings. */
  constructor(stems?: Iterable<string>);
  /** Adds a stem; one already there is kept once. */
  add(stem: string): this;
  /** Adds a line of a stem list, "stem" or "stem TAB meaning"; gives
   * null, or the reason the line is refused. */
  addLine(line: string, options?: { decompose?: boolean }): string | null;
  /** Adds a stem with its meaning; gives null, or the reason it is refused. */
  addMeaning(stem: string, meaning?: string): string | null;
  /** True when a stem of the list has a meaning. */
  readonly hasMeanings: boolean;
  /** A list from the text of a stem list file: the stems and meanings of
   * the lines taken, and each refused line (from 1) with its reason. */
  static fromText(text: string, options?: { decompose?: boolean }): {
    list: StemList;
    entries: { stem: string; meaning: string }[];
    refused: { line: number; reason: string }[];
  };
  /** A list from the text of a LIFT lexicon, read as `--stems FILE.lift`
   * reads it: the entries kept (each stem as added) and each entry refused,
   * with the line it starts on and the reason.
   * @throws RangeError for a language that is no code. */
  static fromLift(text: string, options?: LiftOptions): {
    list: StemList;
    entries: { stem: string; meaning: string }[];
    refused: { line: number; reason: string }[];
  };
  /** The number of distinct stems. */
  readonly size: number;
  /** Gives the list's memory back; the list cannot be used after. */
  free(): void;
}

/** The whole API, as the default export and the page's globalThis.tarnel. */
export interface Tarnel {
  readonly ready: Promise<Tarnel>;
  readonly version: string;
  readonly arguments: readonly string[];
  readonly prefixes: readonly string[];
  build(stem: string, agent: string, patient: string, prefix?: string): BuildResult;
  segment(stem: string, agent: string, patient: string, prefix?: string): SegmentResult;
  analyse(form: string, stems?: StemList | readonly string[] | null, options?: { grouped?: false }): AnalyseResult;
  analyse(form: string, stems: StemList | readonly string[] | null | undefined, options: { grouped: true }): GroupedAnalyseResult;
  readonly StemList: typeof StemList;
  choose: typeof choose;
  paradigm: typeof paradigm;
  paradigmCell: typeof paradigmCell;
  expand: typeof expand;
  renderAnalysis: typeof renderAnalysis;
  renderText: typeof renderText;
  glossText: typeof glossText;
  renderForm: typeof renderForm;
  features: typeof features;
  ankiDeck: typeof ankiDeck;
  ankiNote: typeof ankiNote;
  readonly featureNames: readonly string[];
  isLift: typeof isLift;
  speller: typeof speller;
  readonly textFormats: readonly TextFormat[];
}

/** Resolves (to the API) when the engine is compiled; every call before it throws. */
export declare const ready: Promise<Tarnel>;
/** The engine's version, as `tarnel-forms --version` gives it; "" before `ready`. */
export declare let version: string;
declare const argumentMenu: readonly string[];
/** The thirteen argument forms, in the window's order (filled when `ready` resolves). */
export { argumentMenu as arguments };
/** The eight orientational prefixes, the first "" (filled when `ready` resolves). */
export declare const prefixes: readonly string[];

/** The form of `stem` for this agent, patient and prefix, all taken as typed.
 * @throws TypeError when an argument is not a string. */
export declare function build(stem: string, agent: string, patient: string, prefix?: string): BuildResult;
/** `build`, with the form cut into morphs and glossed.
 * @throws TypeError when an argument is not a string. */
export declare function segment(stem: string, agent: string, patient: string, prefix?: string): SegmentResult;
/** Every reading of `form`; with `stems`, only readings whose stem is in
 * it, one per stem. An array is read afresh on every call.
 * @throws TypeError when `form` is not a string, or `stems` is not an
 * array of strings, a StemList, null or undefined. */
export declare function analyse(form: string, stems?: StemList | readonly string[] | null, options?: { grouped?: false }): AnalyseResult;
/** With `{ grouped: true }`: each reading once, with all the listed stems it
 * holds and the meaning of its one stem, as `tarnel-forms --analyse` shows them. */
export declare function analyse(form: string, stems: StemList | readonly string[] | null | undefined, options: { grouped: true }): GroupedAnalyseResult;

/** An agent or patient (`menu` "argument") or a prefix ("prefix"): the
 * menu's text, its number from 1, or with `asTyped` any text, read as
 * tarnel-forms reads them; `what` names the field in the reason.
 * @throws TypeError for a wrong menu or a field neither text nor a whole number. */
export declare function choose(menu: "argument" | "prefix", field: string | number,
  options?: { asTyped?: boolean; numbers?: boolean; what?: string }): ChoiceResult;
/** The paradigm as `tarnel-forms --paradigm` prints it (`tsv`: as TSV rows). */
export declare function paradigm(stem: string, prefix?: string,
  options?: { width?: number; segment?: boolean; tsv?: boolean }): TextResult;
/** One cell of the paradigm; agent and patient are menu positions from 0. */
export declare function paradigmCell(stem: string, prefix: string, agent: number, patient: number): CellResult;
/** Every row of a stem, as `tarnel-forms --expand` writes them: with
 * `prefix` only (a menu text, "" for none) or with `everyPrefix`. */
export declare function expand(stem: string,
  options?: { meaning?: string; prefix?: string; everyPrefix?: boolean; segment?: boolean }): ExpandResult;
/** The features of the form these texts build (as `segment` takes them):
 * the names `tarnel-forms --features` writes, their bits, and the reason the
 * form is as it is; a message or no form is `segment`'s result. */
export declare function features(stem: string, agent: string, patient: string, prefix?: string):
  { kind: "form"; text: string; bits: number; names: string[]; reason: string } | BuildResult;
/** A deck for Anki's text import, as `tarnel-forms --expand --format anki`
 * writes it, for these stems (or stems with meanings). */
export declare function ankiDeck(entries: readonly (string | { stem: string; meaning?: string })[],
  options?: { deck?: string; prefix?: string; everyPrefix?: boolean }): TextResult;
/** The note of one form, the line `ankiDeck` writes for that row (without
 * the header); a message or no form is `segment`'s result. */
export declare function ankiNote(entry: string | { stem: string; meaning?: string }, agent: string, patient: string,
  prefix?: string): TextResult | BuildResult;
/** The names of every feature `features` can give, in bit order (filled when `ready` resolves). */
export declare const featureNames: readonly string[];
/** The readings of a form as `tarnel-forms --analyse` writes them. */
export declare function renderAnalysis(form: string, stems?: StemList | readonly string[] | null,
  options?: { tsv?: boolean; segment?: boolean; header?: boolean }): TextResult;
/** One line of running text, numbered `number` (default 1), as
 * `tarnel-forms --analyse --text --format F` writes it. */
export declare function renderText(line: string, stems?: StemList | readonly string[] | null,
  options?: TextOptions & { number?: number; translation?: string }): TextResult;
/** A whole text, line by line, with what opens and closes the output
 * (`header`, default true). */
export declare function glossText(text: string, stems?: StemList | readonly string[] | null,
  options?: TextOptions & { parts?: boolean }): TextResult;
/** One form's morphs and gloss as a LaTeX example. */
export declare function renderForm(format: "gb4e" | "expex", stem: string, agent: string,
  patient: string, prefix?: string): TextResult | { kind: Exclude<Outcome, "form">; text: string };
/** Whether a stem list's text (from a file named `name`) is a LIFT
 * lexicon, as `--stems` tells: a name ending in ".lift", or XML. */
export declare function isLift(text: string, name?: string): boolean;
/** The Hunspell dictionary of a list, NAME.aff and NAME.dic as
 * `tarnel-forms --speller NAME` writes them, and the stems left out. */
export declare function speller(stems: StemList | readonly string[]):
  { kind: "speller"; aff: string; dic: string; leftOut: { stem: string; reason: string }[] } | ErrorResult;
/** The formats of running text, in the library's order. */
export declare const textFormats: readonly TextFormat[];

declare const tarnel: Tarnel;
export default tarnel;
