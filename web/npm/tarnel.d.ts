// Tarnel verb forms: the engine as WebAssembly behind a small API, the same
// as the browser page's globalThis.tarnel. Await `ready` before any call.

/** What `build` gives: the form, or the message the window shows in its
 * place ("Please enter a verb stem", "No form for this stem", ...), or an
 * error for a text the engine cannot take (a lone surrogate, a text over
 * 16 MiB of UTF-8) or when memory ran out. */
export type BuildResult =
  | { kind: "form" | "message"; text: string }
  | { kind: "error"; text: string };

/** What `segment` gives: `build`'s result with the form cut into morphs
 * ("n-u-t-ɑŋ") and glossed ("ORI-INV-ta-3>1"); both empty for a message. */
export type SegmentResult =
  | { kind: "form" | "message"; text: string; morphs: string; gloss: string }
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

/** What `analyse` gives: every reading, or an error (a lone surrogate, a
 * text over 16 MiB, a stem the list cannot hold, memory ran out). */
export type AnalyseResult =
  | { kind: "readings"; text: ""; readings: Reading[] }
  | { kind: "error"; text: string; readings: [] };

/** A list of stems, indexed once for many analyses. Its memory is in the
 * engine: `free()` gives it back at once (otherwise when the object is
 * collected). A stem is a non-empty string of at most 1 MiB of UTF-8, a
 * list at most 32 MiB; a stem that breaks these throws a RangeError. */
export declare class StemList {
  /** @throws TypeError when `stems` is not an iterable of strings. */
  constructor(stems?: Iterable<string>);
  /** Adds a stem; one already there is kept once. */
  add(stem: string): this;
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
  analyse(form: string, stems?: StemList | readonly string[] | null): AnalyseResult;
  readonly StemList: typeof StemList;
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
export declare function analyse(form: string, stems?: StemList | readonly string[] | null): AnalyseResult;

declare const tarnel: Tarnel;
export default tarnel;
